// The small random generator of the solver, the tools and the tests: splitmix64, so that a seed gives the same
// numbers with any compiler and library, and the same levels, searches and test runs on every machine. It
// stays our own rather than std::mt19937_64 (whose sequence is just as fixed) because the designer's seeds
// that game/level_rows.inc names give their levels through this sequence alone: `mirvalde-levels design` of
// template 26 with seed 1 gives level 26 here, and with mt19937_64 another board, one that is not even valid.
#pragma once

#include <cstdint>

// Advances the state and returns the next 64 random bits.
inline uint64_t nextRandom(uint64_t* state)
{
    uint64_t z = (*state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
