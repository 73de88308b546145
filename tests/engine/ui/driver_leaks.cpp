// The render tests' way of keeping the GL driver loaded, so that the leak check passes over its allocations.
#include "engine/render/driver_leaks.cpp"  // NOLINT(bugprone-suspicious-include)
