#pragma once

// The privacy consent sequence that comes before anything reaches the network. It asks the consent client whether
// the player must be asked, shows its form when so, and then completes; the ad stack, analytics and remote
// configuration start only after that (WhenCompleted or WaitConsentFlowComplete). An update or form error completes
// the flow as well (ads still start); a form closed without an answer leaves it incomplete for the run. Runs that
// overlap share one request to the client, so the player sees one form. The component also carries the in-game
// privacy-policy popup and its agreement flag. Main thread only.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/singletons.h"
#include "platform/consent.h"

namespace sashay::Orvik::UMP {

class ConsentFlow : public Utilities::SingletonComponent<ConsentFlow> {
 public:
  static constexpr const char* policyKey = "ConsentFlow_PolicyAgree";

  // The policy popup, all optional scene data.
  Ref<Object> canvasContainer;
  std::string privacyPolicyUrl;
  Ref<Text> privacyPolicyTitle;
  Ref<Button> btnContinue;
  // The product name that the policy sentence names.
  std::string productName = "Sashay";

  // Raised at each run's start and at each run's end; a second run raises both again.
  Event<> onStart, onCompleted;

  // The sequence: the policy agreement, the consent update, the form if required, the tracking step; it ends when
  // the flow has completed. Hosted by the caller's component.
  static Routine ShowConsentFlowUI();
  // Ends once the flow has completed, checking once a real second; at once when it has.
  static Routine WaitConsentFlowComplete();
  // The client's privacy-options form, after the policy agreement; `dismissed` when it is gone, error or not.
  static void ShowPolicyOptionsForm(Action dismissed = nullptr);
  static bool IsPrivacyOptionsRequired();

  // Whether the flow has completed in this run, and whether ads may be requested after it.
  static bool IsCompleted();
  static bool IsSucceed();
  // Runs `action` once: at once when the flow has completed, otherwise at its first completion; dropped when
  // `host` is gone by then. This is how a service waits for consent before it starts its network.
  static void WhenCompleted(const Referable& host, Action action);

  void AddOnStartListener(Action action) { onStart.AddListener(std::move(action)); }
  void AddOnCompletedListener(Action action) { onCompleted.AddListener(std::move(action)); }
  // The policy text's link handler: opens the privacy policy in the browser.
  void OnPolicyLinkClick(const std::string& linkID, const std::string& linkText, int linkIndex);
  // The popup's continue button.
  void OnContinueClick();

  void Start() override;

 private:
  static constexpr float readyCheckInterval = 1.0f;

  Routine WaitPrivacyPolicy();
  void RequestConsent();
  void OnConsentInfoUpdated(std::optional<Consent::Error> error);
  Routine ShowATTPopup();
  void OnFinished();

  std::string titleString_ =
      "To use {0} you must affirm that you have reviewed and acknowledged our <link=\"Policy\"><b>Privacy "
      "Policy</b></link>.";
  bool isSucceed_ = false;
  bool isCompleted_ = false;
  bool isPrivacyAgreed_ = false;
  // An update or form request is out with the client: a run that starts meanwhile waits for its answer.
  bool isRequesting_ = false;
  std::vector<std::pair<Ref<const Referable>, Action>> whenCompleted_;
};

}  // namespace sashay::Orvik::UMP
