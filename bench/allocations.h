// Allocation counter for the benchmark: every malloc and operator new of the process, split by caller.
#pragma once

#include <cstdint>

struct AllocationCount {
    int64_t game;       // called from the benchmark's own executable: the game's code linked into it
    int64_t libraries;  // called from a shared library (Mesa, SDL, the C++ library, ...)
};

// Counting is off until started; the counts are those since the last start.
void startCountingAllocations();
AllocationCount stopCountingAllocations();
