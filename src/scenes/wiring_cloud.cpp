// The cloud services in the game scene. Firebase starts once the consent flow has completed, so that nothing reaches
// the network before the player has answered; its success starts remote configuration and its failure fails it; the
// applied settings reach the ad facade's remote-settings step.

#include "engine/scene/object.h"
#include "scenes/wiring.h"
#include "services/ads/ads_manager.h"
#include "services/consent/consent_flow.h"
#include "services/firebase/firebase_manager.h"
#include "services/remote_config/remote_config_manager.h"

namespace sashay {

void WireCloud() {
  using Orvik::Firebase::FirebaseManager;
  using Orvik::Firebase::RemoteConfig::RemoteConfigManager;

  Object& firebaseObject = Object::Create("FirebaseManager");
  firebaseObject.SetActive(false);
  FirebaseManager& firebase = firebaseObject.Add<FirebaseManager>();
  // Activated by the Firebase service's success, which starts it.
  Object& remoteObject = Object::Create("RemoteConfigManager");
  remoteObject.SetActive(false);
  RemoteConfigManager& remote = remoteObject.Add<RemoteConfigManager>();

  firebase.AddOnInitSucceedListener(WhileAlive(remote, [&remote] { remote.OnFirebaseAvailable(); }));
  firebase.AddOnInitFailedListener(WhileAlive(remote, [&remote] { remote.OnFirebaseUnavailable(); }));
  remote.OnRemoteConfigUpdated([] { Orvik::Ads::AdsManager::Instance().OnRemoteConfigUpdated(); });
  Orvik::UMP::ConsentFlow::WhenCompleted(firebase, [&firebaseObject] { firebaseObject.SetActive(true); });
}

}  // namespace sashay
