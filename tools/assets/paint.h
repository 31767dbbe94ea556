// Painting helpers shared by the texture painters: height fields, baked relief light, simple shapes.
#pragma once

#include <vector>

#include "tools/assets/picture.h"

constexpr int TextureSide = 256;
constexpr float Pi = 3.14159265358979f;

// A height per pixel of a square tile, row 0 at the top; read with wrap-around.
struct HeightField {
    int side = 0;
    std::vector<float> h;
};

HeightField makeHeightField(int side);
inline float& heightAt(HeightField& f, int x, int y) { return f.h[static_cast<size_t>(y) * f.side + x]; }
float heightWrapped(const HeightField& f, int x, int y);

// Multiplies every pixel by the light a relief of the given depth receives from the upper left;
// flat areas keep their colour.
void bakeRelief(Picture& p, const HeightField& f, float depth);

// Distance from (x, y) to the border of the axis-aligned box [x0, x1] x [y0, y1]: positive inside.
float insideBox(float x, float y, float x0, float y0, float x1, float y1);

// Bevelled profile: 0 at the edge rising to 1 at `width` inside.
float bevel(float inside, float width);

// Distance from point p to the segment a-b.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by);

// Per-pixel grain in -1..1 that does not repeat within the tile.
float grain(int x, int y, unsigned seed);

// Brightness of a colour's components scaled by k, keeping hue.
inline Rgb shadeBy(Rgb c, float k) { return c * k; }
