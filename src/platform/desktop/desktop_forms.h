#pragma once

// The desktop's services that ask the player: consent and review, each a real form on AdOverlay, whose answer is
// kept in the data directory (`consent.json`, `review.json`) for the next launch. Their answers come on the main
// thread, at a later frame. The behaviour of "/services/consent" and "/services/review" can slow, fail or silence
// them.

#include <optional>

#include "engine/core/files.h"
#include "platform/consent.h"
#include "platform/desktop/worker.h"
#include "platform/platform_config.h"
#include "platform/review.h"

namespace sashay {

class DesktopReachability;

// Consent is required where "/consent/required" says so. The form offers "Consent" and "Do not consent"; either
// answer is remembered and allows ads (declining means ads that are not personal); closing the form answers nothing,
// so consent stays required and ads are not allowed.
class DesktopConsent final : public Consent {
 public:
  static constexpr const char* kFileName = "consent.json";

  DesktopConsent(const PlatformConfig& config, const Path& dataDirectory);

  void RequestInfoUpdate(bool isUnderAgeOfConsent, Done done) override;
  Status GetStatus() const override { return status_; }
  void LoadAndShowFormIfRequired(Done done) override;
  bool CanRequestAds() const override;
  OptionsRequirement PrivacyOptions() const override;
  void ShowPrivacyOptionsForm(Done done) override;

  // The remembered answer: "consent", "decline", or empty.
  const std::string& Answer() const { return answer_; }

 private:
  void ShowForm(Done done);

  const PlatformConfig::Behaviour behaviour_;
  const bool isRequired_;
  const Path file_;
  std::string answer_;
  Status status_ = Status::Unknown;
  Worker worker_{"Consent"};
};

// A ticket needs the network; the review flow shows five stars with "Submit" and "Not now". The stars given are
// remembered, and a player who has rated is not asked again (the flow ends at once, as a phone's quota does).
class DesktopReview final : public Review {
 public:
  static constexpr const char* kFileName = "review.json";

  DesktopReview(const PlatformConfig& config, const Path& dataDirectory, DesktopReachability& reachability);

  void RequestFlow(std::function<void(std::optional<Ticket>, std::string error)> done) override;
  void LaunchFlow(Ticket ticket, std::function<void(std::string error)> done) override;

  // The stars last given, 0 for none yet.
  int Stars() const;

 private:
  void Reply(std::function<void()> reply);

  const PlatformConfig::Behaviour behaviour_;
  const Path file_;
  DesktopReachability& reachability_;
  int lastTicket_ = 0, spent_ = 0;
  Worker worker_{"Review"};
};

}  // namespace sashay
