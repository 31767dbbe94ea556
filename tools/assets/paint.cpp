// Height fields, baked relief light and small shape helpers for the painters.
#include "tools/assets/paint.h"

#include <algorithm>
#include <cmath>

#include "tools/assets/noise.h"

// Turns per-pixel heights into baked brightness and offers the distance and profile functions for
// drawing shapes. Height reads wrap at the edges, so the light on one border takes the opposite
// border into account and the tile stays seamless.
HeightField makeHeightField(int side)
{
    HeightField f;
    f.side = side;
    f.h.assign(static_cast<size_t>(side) * side, 0.0f);
    return f;
}

float heightWrapped(const HeightField& f, int x, int y)
{
    x = ((x % f.side) + f.side) % f.side;
    y = ((y % f.side) + f.side) % f.side;
    return f.h[static_cast<size_t>(y) * f.side + x];
}

void bakeRelief(Picture& p, const HeightField& f, float depth)
{
    // Light from the upper left and in front; the board's own light then comes from the eye on top of this.
    const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
    const float flat = lz;
    for (int y = 0; y < f.side; ++y)
        for (int x = 0; x < f.side; ++x) {
            float dx = (heightWrapped(f, x + 1, y) - heightWrapped(f, x - 1, y)) * 0.5f * depth;
            float dy = (heightWrapped(f, x, y + 1) - heightWrapped(f, x, y - 1)) * 0.5f * depth;
            float nx = -dx, ny = -dy, nz = 1.0f;
            float len = std::sqrt(nx * nx + ny * ny + nz * nz);
            float light = (nx * lx + ny * ly + nz * lz) / len;
            // Dividing by the light on level ground makes k exactly 1 there; the floor of 0.25
            // keeps slopes turned away from going black.
            float k = std::max(0.25f, light / flat);
            pixelAt(p, x, y) = pixelAt(p, x, y) * k;
        }
}

float insideBox(float x, float y, float x0, float y0, float x1, float y1)
{
    return std::min(std::min(x - x0, x1 - x), std::min(y - y0, y1 - y));
}

float bevel(float inside, float width)
{
    if (inside <= 0) return 0;
    if (inside >= width) return 1;
    float t = inside / width;
    return std::sqrt(t * (2 - t));  // rounded edge
}

float segmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    float vx = bx - ax, vy = by - ay;
    float t = ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy);
    // The argument order matters: when a and b coincide t is 0/0, the comparison in min fails and
    // yields 1, and the result is the distance to that single point.
    t = std::max(0.0f, std::min(1.0f, t));
    float dx = px - (ax + t * vx), dy = py - (ay + t * vy);
    return std::sqrt(dx * dx + dy * dy);
}

float grain(int x, int y, unsigned seed)
{
    return hashUnit(x, y, seed) * 2.0f - 1.0f;
}
