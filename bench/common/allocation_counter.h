#pragma once

// Linking allocation_counter.cpp into a benchmark program replaces the global operator new with
// one that counts, so a benchmark can show how many allocations its timed loop makes.

namespace bench {

/// Heap allocations made through operator new since the program started.
long AllocationCount();

}  // namespace bench
