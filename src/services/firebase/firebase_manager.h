#pragma once

// The connection to the analytics and remote-configuration client library. Its initialised flag is the gate of
// every analytics call: until the library has been found to run on the device, nothing is sent.

#include "framework/service_manager.h"

namespace sashay::Orvik::Firebase {

// The start-up that checks the client library comes with the library's back end; until then the service starts
// and never initialises, so no analytics leave the game.
class FirebaseManager : public Utilities::SingletonServiceManager<FirebaseManager> {};

}  // namespace sashay::Orvik::Firebase
