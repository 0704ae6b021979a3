// The numeric environment of the whole program: 64-bit significand,
// round to nearest with ties to even, every x87 exception masked. Faults
// are detected from the status flags, never by traps.
#pragma once

namespace rt {

// Sets the control word and clears the flags. Called once at start-up.
void InitNumericEnvironment();

// Restores the start-up state after a fault.
void ResetNumericEnvironment();

}  // namespace rt
