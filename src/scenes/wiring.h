#pragma once

// The scene wiring of the phone's services: each function wires one piece into the game scene once its managers
// and screens stand. Called in order from the game scene's Build().

namespace sashay {

void WirePlacements();  // Ad placements and install attribution.
void WireCloud();       // Firebase, remote configuration and the analytics' ad listeners.
void WireConsent();     // Consent, connectivity, notifications and the rate popup.
void WireAdapters();    // The mediation adapters and the home screen's native-ad panel.
void WireAdsFacade();   // The ad facade: the stored remove-ads state at start.

}  // namespace sashay
