/*
 * Turns a consent status into a fixed string literal, so the caller never has to free it.
 */
#include "platform/consent.h"

namespace sashay {

const char* StatusName(Consent::Status status) {
  switch (status) {
    case Consent::Status::Unknown: return "Unknown";
    case Consent::Status::NotRequired: return "NotRequired";
    case Consent::Status::Required: return "Required";
    case Consent::Status::Obtained: return "Obtained";
  }
  // Only a value outside the enum, such as one cast from an integer, gets this far.
  return "Unknown";
}

}  // namespace sashay
