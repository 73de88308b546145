/*
 * Maps a dependency status to its fixed text name, a string literal that needs no freeing.
 */
#include "platform/cloud_app.h"

namespace sashay {

const char* DependenciesName(CloudApp::Dependencies status) {
  switch (status) {
    case CloudApp::Dependencies::Available: return "Available";
    case CloudApp::Dependencies::Missing: return "UnavailableMissing";
    case CloudApp::Dependencies::Disabled: return "UnavailableDisabled";
    case CloudApp::Dependencies::UpdateRequired: return "UnavailableUpdaterequired";
    case CloudApp::Dependencies::Other: return "UnavailableOther";
  }
  // A value outside the enumerators reads as Other, so the result is never null.
  return "UnavailableOther";
}

}  // namespace sashay
