// Random numbers, hashes and tileable noise.
#include "tools/assets/noise.h"

#include <cmath>

// Two sources of repeatable values live here. A generator carries state, so the order of draws
// decides what each caller gets; makeRng steps the seed twice before the first draw. The lattice
// hash has no state and depends only on its point and seed. The noise functions use the hash
// alone: they scale tile coordinates to cells and wrap the indices before hashing, which makes
// opposite edges meet.
Rng makeRng(uint64_t seed)
{
    Rng rng{seed * 6364136223846793005ull + 1442695040888963407ull};
    nextRandom(rng);
    return rng;
}

uint32_t nextRandom(Rng& rng)
{
    uint64_t old = rng.state;
    rng.state = old * 6364136223846793005ull + 1442695040888963407ull;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by the state's top five bits. For a rotation of 0 the mask turns the left
    // shift of 32, which is undefined, into 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float randomUnit(Rng& rng)
{
    // Keeps 24 bits, which a float holds exactly, so the largest result is 16777215/16777216 and
    // never rounds up to 1.
    return static_cast<float>(nextRandom(rng) >> 8) * (1.0f / 16777216.0f);
}

float randomRange(Rng& rng, float lo, float hi)
{
    return lo + (hi - lo) * randomUnit(rng);
}

int randomInt(Rng& rng, int n)
{
    // n must be positive, as zero would divide by zero.
    return static_cast<int>(nextRandom(rng) % static_cast<uint32_t>(n));
}

uint32_t hashPoint(int x, int y, uint32_t seed)
{
    uint32_t h = seed * 0x9e3779b9u;
    h ^= static_cast<uint32_t>(x) * 0x85ebca6bu;
    h = (h ^ (h >> 15)) * 0x2c1b3c6du;
    h ^= static_cast<uint32_t>(y) * 0xc2b2ae35u;
    h = (h ^ (h >> 12)) * 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

float hashUnit(int x, int y, uint32_t seed)
{
    return static_cast<float>(hashPoint(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

namespace {

int wrapIndex(int i, int n)
{
    // The remainder of a negative index is negative in C++, hence the second step: -1 with n = 8
    // gives -1, then 7.
    return ((i % n) + n) % n;
}

float fade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace

float valueNoise(float u, float v, int cells, uint32_t seed)
{
    float x = u * cells, y = v * cells;
    float fx = std::floor(x), fy = std::floor(y);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    float tx = fade(x - fx), ty = fade(y - fy);
    // The right neighbour of the last cell is the first: with 4 cells and u = 0.9, x0 is 3 and xb
    // is 0.
    int xa = wrapIndex(x0, cells), xb = wrapIndex(x0 + 1, cells);
    int ya = wrapIndex(y0, cells), yb = wrapIndex(y0 + 1, cells);
    float a = hashUnit(xa, ya, seed), b = hashUnit(xb, ya, seed);
    float c = hashUnit(xa, yb, seed), d = hashUnit(xb, yb, seed);
    float top = a + (b - a) * tx;
    float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float fbm(float u, float v, int cells, int octaves, uint32_t seed, float gain)
{
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Doubling keeps the cell count whole, so each layer still wraps; the seed offset gives
        // each layer its own pattern.
        sum += weight * valueNoise(u, v, cells << o, seed + 101u * o);
        total += weight;
        weight *= gain;
    }
    return sum / total;
}

CellHit cellNoise(float u, float v, int cells, uint32_t seed)
{
    float x = u * cells, y = v * cells;
    int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    CellHit hit{1e9f, 1e9f, 0, 0, 0};
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            int gx = cx + i, gy = cy + j;
            int wx = wrapIndex(gx, cells), wy = wrapIndex(gy, cells);
            // The hash takes the wrapped cell but the position keeps the unwrapped one, so a point
            // across the edge lies beside the sample instead of a whole tile away.
            float px = gx + hashUnit(wx, wy, seed);
            float py = gy + hashUnit(wx, wy, seed ^ 0x5bd1e995u);
            float dx = px - x, dy = py - y;
            float d = std::sqrt(dx * dx + dy * dy) / cells;
            if (d < hit.d1) {
                hit.d2 = hit.d1;
                hit.d1 = d;
                hit.id = hashPoint(wx, wy, seed ^ 0x27d4eb2fu);
                hit.px = px / cells;
                hit.py = py / cells;
            } else if (d < hit.d2) {
                hit.d2 = d;
            }
        }
    }
    return hit;
}

float smoothStep(float e0, float e1, float x)
{
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

float clamp01(float x)
{
    return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
}

float wrapDelta(float d)
{
    // For example 0.75 becomes -0.25, and exactly 0.5 becomes -0.5.
    return d - std::floor(d + 0.5f);
}
