/*
 * Asks the player for consent and for a rating through forms on the overlay, and keeps each answer
 * in a small JSON file. A service configured to be silent returns without calling back. Replies
 * that need no form go through the main thread's queue, and a form calls back with the player's
 * choice. Consent depends on RequestInfoUpdate, as its status stays Unknown until that succeeds; a
 * review depends on a ticket from RequestFlow, which LaunchFlow then uses up.
 */
#include "platform/desktop/desktop_forms.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "platform/desktop/ad_overlay.h"
#include "platform/desktop/desktop_reachability.h"
#include "platform/desktop/main_thread_queue.h"
#include "platform/desktop/overlay_look.h"

namespace sashay {
namespace {

nlohmann::json ReadState(const Path& file) {
  if (!std::filesystem::exists(file)) return nlohmann::json::object();
  // With exceptions off, broken JSON parses to a discarded value, which is no object either, so
  // damaged text and a file holding, say, a list both end as an empty state.
  const nlohmann::json state = nlohmann::json::parse(ReadFile(file), nullptr, false);
  if (!state.is_object()) Log::Warning("{} cannot be read; the question will be asked again", file.string());
  return state.is_object() ? state : nlohmann::json::object();
}

// A failed write costs only the memory of the answer: the caller's state in this run stands, and
// the next launch asks again.
void WriteState(const Path& file, const nlohmann::json& state) {
  try {
    ReplaceFile(file, state.dump(2));
  } catch (const std::exception& failure) {
    Log::Warning("cannot keep the answer in {}: {}", file.string(), failure.what());
  }
}

}  // namespace

DesktopConsent::DesktopConsent(const PlatformConfig& config, const Path& dataDirectory)
    : behaviour_(config.BehaviourOf("consent")),
      isRequired_(config.Flag("/consent/required", false)),
      file_(dataDirectory / kFileName),
      answer_(ReadState(file_).value("answer", "")) {}

void DesktopConsent::RequestInfoUpdate(bool /*isUnderAgeOfConsent*/, Done done) {
  if (behaviour_.isSilent) return;
  // The overlay's frames hand the answers of every service to the main thread; the consent question is the first
  // of them, so the overlay must stand from here on, form or no form.
  AdOverlay::Ensure();
  worker_.Post(
      [this, done = std::move(done)] {
        // The worker only waits out the delay; status_ is changed on the main thread, where the
        // getters can read it without a lock.
        MainThreadQueue::Post([this, done] {
          if (behaviour_.isFailing) {
            if (done) done(Error{1, "Error: the consent information could not be updated (configured to fail)"});
            return;
          }
          // The configuration wins over a kept answer: without the requirement even a kept
          // "decline" gives NotRequired. With it, an empty answer gives Required, and "consent" or
          // "decline" gives Obtained.
          status_ = !isRequired_ ? Status::NotRequired : answer_.empty() ? Status::Required : Status::Obtained;
          if (done) done(std::nullopt);
        });
      },
      behaviour_.delay);
}

void DesktopConsent::LoadAndShowFormIfRequired(Done done) {
  if (behaviour_.isSilent) return;
  // Unknown takes this way too, so a call before the update has succeeded ends without a form and
  // without an error.
  if (status_ != Status::Required) {
    MainThreadQueue::Post([done] {
      if (done) done(std::nullopt);
    });
    return;
  }
  ShowForm(std::move(done));
}

void DesktopConsent::ShowForm(Done done) {
  AdOverlay::Ensure().ShowForm(
      {.name = "consentForm",
       .title = "Your privacy",
       .text = "Sashay shows ads to stay free. May our partners use data from this device to choose ads for you? "
               "You can change this later in Settings.",
       .buttons = {{"declineBtn", "Do not consent", look::kViolet}, {"consentBtn", "Consent", look::kGreen}},
       .withClose = true},
      [this, done](const std::string& answer) {
        // An empty answer changes nothing: a first question stays Required, and a player who
        // reopened the form from the options keeps the earlier choice.
        if (!answer.empty()) {
          answer_ = answer == "consentBtn" ? "consent" : "decline";
          status_ = Status::Obtained;
          WriteState(file_, {{"answer", answer_}, {"time", WallClock::Now().time_since_epoch().count()}});
        }
        if (done) done(std::nullopt);
      });
}

bool DesktopConsent::CanRequestAds() const { return status_ == Status::NotRequired || status_ == Status::Obtained; }

// Rests on the requirement and not on the answer, so the options stay open to a player who has
// already chosen.
Consent::OptionsRequirement DesktopConsent::PrivacyOptions() const {
  if (status_ == Status::Unknown) return OptionsRequirement::Unknown;
  return isRequired_ ? OptionsRequirement::Required : OptionsRequirement::NotRequired;
}

void DesktopConsent::ShowPrivacyOptionsForm(Done done) {
  if (behaviour_.isSilent) return;
  if (behaviour_.isFailing || PrivacyOptions() != OptionsRequirement::Required) {
    MainThreadQueue::Post([done] {
      if (done) done(Error{2, "Error: the privacy options form is not available"});
    });
    return;
  }
  ShowForm(std::move(done));
}

DesktopReview::DesktopReview(const PlatformConfig& config, const Path& dataDirectory, DesktopReachability& reachability)
    : behaviour_(config.BehaviourOf("review")), file_(dataDirectory / kFileName), reachability_(reachability) {}

int DesktopReview::Stars() const { return ReadState(file_).value("stars", 0); }

// The caller settles the outcome before this is called; the delay holds back only its delivery.
void DesktopReview::Reply(std::function<void()> reply) {
  worker_.Post([reply = std::move(reply)] { MainThreadQueue::Post(reply); }, behaviour_.delay);
}

void DesktopReview::RequestFlow(std::function<void(std::optional<Ticket>, std::string)> done) {
  if (behaviour_.isSilent) return;
  std::string error;
  if (behaviour_.isFailing)
    error = "the review service failed (configured to fail)";
  else if (!reachability_.IsNetworkUp())
    error = "the device is offline";
  // Only a successful request takes a number, so the ids run 1, 2, 3 without gaps and lastTicket_
  // is the highest one given out.
  const std::optional<Ticket> ticket = error.empty() ? std::optional(Ticket{++lastTicket_}) : std::nullopt;
  Reply([done = std::move(done), ticket, error] {
    if (done) done(ticket, error);
  });
}

void DesktopReview::LaunchFlow(Ticket ticket, std::function<void(std::string)> done) {
  if (behaviour_.isSilent) return;
  // One number marks all the used tickets: with 1 and 2 given out, launching 2 sets spent_ to 2,
  // and ticket 1 is refused from then on as well.
  if (ticket.id <= spent_ || ticket.id > lastTicket_ || behaviour_.isFailing) {
    const std::string error =
        behaviour_.isFailing ? "the review could not be shown (configured to fail)" : "the ticket is not valid";
    Reply([done = std::move(done), error] {
      if (done) done(error);
    });
    return;
  }
  // Spent before the look at the stars, so a ticket is used up even when the player has rated
  // already and no form appears.
  spent_ = ticket.id;
  if (Stars() > 0) {
    Reply([done = std::move(done)] {
      if (done) done("");
    });
    return;
  }
  AdOverlay::Ensure().ShowRating([this, done = std::move(done)](int stars) {
    // Zero stars leave the file alone, so a later flow asks again. The caller gets the same empty
    // error either way and cannot tell whether a rating was given.
    if (stars > 0) WriteState(file_, {{"stars", stars}, {"time", WallClock::Now().time_since_epoch().count()}});
    if (done) done("");
  });
}

}  // namespace sashay
