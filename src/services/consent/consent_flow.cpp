#include "services/consent/consent_flow.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/scene/object.h"
#include "platform/browser.h"

namespace sashay::Orvik::UMP {
namespace {

// The flow of the scene, without making one: a routine that outlives it ends quietly.
ConsentFlow* Current() { return Scene::FindFirst<ConsentFlow>(); }

}  // namespace

void ConsentFlow::Start() {
  std::string title = titleString_;
  if (const std::size_t at = title.find("{0}"); at != std::string::npos) title.replace(at, 3, productName);
  if (privacyPolicyTitle) privacyPolicyTitle->text = title;
  if (btnContinue) btnContinue->onClick.AddListener(WhileAlive(*this, [this] { OnContinueClick(); }));
  // The agreement needs no click: the popup, if the scene shows one, only records it.
  isPrivacyAgreed_ = true;
  isCompleted_ = false;
  StartRoutine(ShowConsentFlowUI());
}

Routine ConsentFlow::ShowConsentFlowUI() {
  Ref<ConsentFlow> flow = &Instance();
  Log::Info("ConsentFlow:ShowConsentFlowUI");
  co_await flow->WaitPrivacyPolicy();
  if (!flow) co_return;
  flow->onStart.Raise();
  if (!flow) co_return;
  flow->RequestConsent();
  co_await WaitConsentFlowComplete();
}

Routine ConsentFlow::WaitPrivacyPolicy() {
  Ref<ConsentFlow> flow = this;
  while (flow && !flow->isPrivacyAgreed_) co_await RealSeconds{readyCheckInterval};
  if (flow) Log::Info("ConsentFlow:WaitPrivacyPolicyComplete: completed");
}

Routine ConsentFlow::WaitConsentFlowComplete() {
  Ref<ConsentFlow> flow = &Instance();
  while (flow && !flow->isCompleted_) co_await RealSeconds{readyCheckInterval};
  if (flow) Log::Info("ConsentFlow:WaitConsentFlowComplete: completed");
}

void ConsentFlow::RequestConsent() {
  // A second run while the first still waits for the client would ask for a second form, which replaces the first
  // on screen and leaves its answer unheard; it waits for the same answer instead.
  if (isRequesting_) return;
  Consent* consent = Consent::Find();
  if (!consent) {
    // A scene of its own, as in a tool or a test: there is nobody to ask, and nothing of the player's to protect.
    Log::Info("ConsentFlow: there is no consent client; the flow completes without asking");
    isSucceed_ = false;
    StartRoutine(ShowATTPopup());
    return;
  }
  isRequesting_ = true;
  consent->RequestInfoUpdate(
      false, WhileAlive(*this, [this](std::optional<Consent::Error> error) { OnConsentInfoUpdated(error); }));
}

void ConsentFlow::OnConsentInfoUpdated(std::optional<Consent::Error> error) {
  Consent* consent = Consent::Find();
  if (error || !consent) {
    isRequesting_ = false;
    Log::Error("ConsentFlow:OnConsentInfoUpdated: {}", error ? error->message : "the consent client is gone");
    isSucceed_ = false;
    StartRoutine(ShowATTPopup());
    return;
  }
  Log::Info("ConsentFlow:OnConsentInfoUpdated: {}", StatusName(consent->GetStatus()));
  consent->LoadAndShowFormIfRequired(WhileAlive(*this, [this](std::optional<Consent::Error> formError) {
    isRequesting_ = false;
    const Consent* client = Consent::Find();
    if (formError) {
      Log::Error("ConsentFlow:OnConsentInfoUpdated: {}", formError->message);
      isSucceed_ = false;
    } else if (client && client->CanRequestAds()) {
      Log::Info("ConsentFlow:OnConsentInfoUpdated: Completed");
      isSucceed_ = true;
    } else {
      // No answer that allows ads: the flow stays incomplete, and nothing that waits for it starts in this run.
      return;
    }
    StartRoutine(ShowATTPopup());
  }));
}

Routine ConsentFlow::ShowATTPopup() {
  // This platform asks nothing about tracking.
  Log::Info("ConsentFlow:ShowATTPopup: done");
  OnFinished();
  co_return;
}

void ConsentFlow::OnFinished() {
  Log::Info("ConsentFlow:OnFinished");
  isCompleted_ = true;
  onCompleted.Raise();
  for (auto& [host, action] : std::exchange(whenCompleted_, {}))
    if (host && action) action();
}

void ConsentFlow::ShowPolicyOptionsForm(Action dismissed) {
  ConsentFlow& flow = Instance();
  Log::Info("ConsentFlow: Showing privacy options form.");
  const auto show = [](Ref<ConsentFlow> owner, Action done) -> Routine {
    co_await owner->WaitPrivacyPolicy();
    Consent* consent = Consent::Find();
    if (!owner || !consent) {
      if (done) done();
      co_return;
    }
    consent->ShowPrivacyOptionsForm(WhileAlive(*owner, [done](std::optional<Consent::Error> error) {
      if (error) Log::Error("ConsentFlow: Error showing privacy options form with error: {}", error->message);
      if (done) done();
    }));
  };
  flow.StartRoutine(show(&flow, std::move(dismissed)));
}

bool ConsentFlow::IsPrivacyOptionsRequired() {
  const Consent* consent = Consent::Find();
  return consent && consent->PrivacyOptions() == Consent::OptionsRequirement::Required;
}

bool ConsentFlow::IsCompleted() {
  const ConsentFlow* flow = Current();
  return flow && flow->isCompleted_;
}

bool ConsentFlow::IsSucceed() {
  const ConsentFlow* flow = Current();
  return flow && flow->isSucceed_;
}

void ConsentFlow::WhenCompleted(const Referable& host, Action action) {
  ConsentFlow& flow = Instance();
  if (flow.isCompleted_) {
    if (action) action();
    return;
  }
  flow.whenCompleted_.emplace_back(Ref<const Referable>(host), std::move(action));
}

void ConsentFlow::OnPolicyLinkClick(const std::string& /*linkID*/, const std::string& /*linkText*/, int /*linkIndex*/) {
  if (Browser* browser = Browser::Find(); browser && !privacyPolicyUrl.empty()) browser->OpenUrl(privacyPolicyUrl);
}

void ConsentFlow::OnContinueClick() {
  isPrivacyAgreed_ = true;
  Preferences::SetInt(policyKey, 1);
  if (canvasContainer) canvasContainer->SetActive(false);
}

}  // namespace sashay::Orvik::UMP
