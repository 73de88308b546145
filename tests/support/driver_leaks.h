#pragma once

namespace sashay::test {

// The GL driver keeps a few allocations for the life of the process, and SDL unloads it before the leak check
// runs, so that check could not tell them from ours. Call once a context exists: the driver's libraries then stay
// loaded, and the check, which knows them by name, passes over them.
void KeepDriverLoaded();

}  // namespace sashay::test
