// Our own random numbers and tileable noise: the same pictures and sounds on every machine and every run.
#pragma once

#include <cstdint>

// A small generator of our own (PCG32): the standard library's distributions differ between implementations.
struct Rng {
    uint64_t state;
};

Rng makeRng(uint64_t seed);
uint32_t nextRandom(Rng& rng);
float randomUnit(Rng& rng);                       // uniform in [0, 1)
float randomRange(Rng& rng, float lo, float hi);  // uniform in [lo, hi)
int randomInt(Rng& rng, int n);                   // uniform in 0 .. n-1

// A well-mixed 32-bit hash of a lattice point, used to pick values without storing them.
uint32_t hashPoint(int x, int y, uint32_t seed);
float hashUnit(int x, int y, uint32_t seed);  // the hash as a value in [0, 1)

// Value noise in [0, 1] over the tile u, v in [0, 1), with `cells` lattice cells per side: it wraps at the edges.
float valueNoise(float u, float v, int cells, uint32_t seed);

// Sum of `octaves` value-noise layers from `cells` upwards, each twice as fine and `gain` as strong; in [0, 1].
float fbm(float u, float v, int cells, int octaves, uint32_t seed, float gain = 0.5f);

// Cellular noise over the tile: distances to the nearest and second-nearest feature point (in tile units)
// and the nearest point's cell id and position; wraps at the edges.
struct CellHit {
    float d1, d2;
    uint32_t id;
    float px, py;
};
CellHit cellNoise(float u, float v, int cells, uint32_t seed);

// Smooth step from 0 at e0 to 1 at e1.
float smoothStep(float e0, float e1, float x);
float clamp01(float x);
// Wraps a tile coordinate difference into -0.5 .. 0.5.
float wrapDelta(float d);
