#pragma once

// The privacy consent client: it learns whether the player must be asked, shows its consent form when so, says
// whether ads may be requested, and offers a form to change the answer later. Its answers come on the main thread.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/sole.h"

namespace sashay {

class Consent : public Sole<Consent> {
 public:
  enum class Status { Unknown, NotRequired, Required, Obtained };
  enum class OptionsRequirement { Unknown, NotRequired, Required };
  struct Error {
    int code = 0;
    std::string message;
  };
  using Done = std::function<void(std::optional<Error>)>;

  virtual ~Consent() = default;

  // Asks whether consent is needed here. Main thread; `done` comes at a later frame.
  virtual void RequestInfoUpdate(bool isUnderAgeOfConsent, Done done) = 0;
  virtual Status GetStatus() const = 0;
  // Shows the form when the status is Required, and waits for the player; `done` when the form is gone.
  virtual void LoadAndShowFormIfRequired(Done done) = 0;
  // Whether the answers so far allow ads.
  virtual bool CanRequestAds() const = 0;
  virtual OptionsRequirement PrivacyOptions() const = 0;
  // The form again, to change the answer.
  virtual void ShowPrivacyOptionsForm(Done done) = 0;

 protected:
  Consent() = default;
};

// "Unknown", "NotRequired", "Required" or "Obtained".
const char* StatusName(Consent::Status status);

}  // namespace sashay
