// The Egypt theme: sandstone slabs, a gilded block with a winged sun, a striped ball, a wall of carved signs,
// a dark shaft.
#include <algorithm>
#include <cmath>

#include "tools/assets/noise.h"
#include "tools/assets/paint.h"
#include "tools/assets/themes.h"

namespace {

// Sandstone: warm layers bent by noise, with pits.
Rgb sandstone(int x, int y, Rgb base, unsigned seed)
{
    float u = (x + 0.5f) / TextureSide, v = (y + 0.5f) / TextureSide;
    float layers = 0.5f + 0.5f * std::sin(2 * Pi * (7 * v) + 5.0f * fbm(u, v, 3, 4, seed));
    float cloud = fbm(u, v, 8, 4, seed + 1);
    Rgb c = base * (0.86f + 0.1f * layers + 0.12f * cloud);
    c = c * (1.0f + 0.07f * grain(x, y, seed + 2));
    if (hashUnit(x / 2, y / 2, seed + 3) > 0.975f) c = c * 0.8f;
    return c;
}

float ringDistance(float x, float y, float cx, float cy, float rx, float ry)
{
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    float r = std::sqrt(dx * dx + dy * dy);
    return std::fabs(r - 1.0f) * std::min(rx, ry);
}

// Distance from (x, y), in a sign's box of 0..40 pixels, to the nearest stroke of sign `kind`.
float signDistance(int kind, float x, float y)
{
    switch (kind) {
    case 0: {  // the sun: a ring round a dot
        float d = ringDistance(x, y, 20, 20, 14, 14);
        return std::min(d, std::max(0.0f, std::hypot(x - 20, y - 20) - 3.0f));
    }
    case 1: {  // ankh: loop, crossbar, stem
        float d = ringDistance(x, y, 20, 11, 6, 8);
        d = std::min(d, segmentDistance(x, y, 9, 21, 31, 21));
        return std::min(d, segmentDistance(x, y, 20, 19, 20, 38));
    }
    case 2: {  // water: a zigzag line, twice
        float d = 1e9f;
        for (int row = 0; row < 2; ++row)
            for (int k = 0; k < 6; ++k) {
                float y0 = 14 + 12 * row + ((k & 1) ? 4 : -4), y1 = 14 + 12 * row + ((k & 1) ? -4 : 4);
                d = std::min(d, segmentDistance(x, y, 3 + 6 * k, y0, 9 + 6 * k, y1));
            }
        return d;
    }
    case 3: {  // the eye: almond, pupil and the falling line beneath
        float d = ringDistance(x, y, 20, 16, 15, 7);
        d = std::min(d, std::max(0.0f, std::hypot(x - 20, y - 16) - 4.0f));
        d = std::min(d, segmentDistance(x, y, 16, 23, 12, 34));
        return std::min(d, segmentDistance(x, y, 24, 23, 32, 30));
    }
    case 4: {  // a bird: body, head, tail and legs
        float body = ringDistance(x, y, 18, 22, 10, 7);
        float d = std::min(body, std::max(0.0f, std::hypot(x - 28, y - 11) - 4.0f));
        d = std::min(d, segmentDistance(x, y, 9, 24, 3, 30));
        d = std::min(d, segmentDistance(x, y, 17, 29, 15, 38));
        return std::min(d, segmentDistance(x, y, 21, 29, 23, 38));
    }
    case 5: {  // a reed: stem and leaf
        float d = segmentDistance(x, y, 20, 6, 20, 37);
        d = std::min(d, ringDistance(x, y, 26, 14, 5, 10));
        return d;
    }
    default: {  // a snake: a winding line
        float d = 1e9f;
        for (int k = 0; k < 8; ++k) {
            float x0 = 4 + 4 * k, x1 = x0 + 4;
            float y0 = 24 + 6 * std::sin(k * 1.3f), y1 = 24 + 6 * std::sin((k + 1) * 1.3f);
            d = std::min(d, segmentDistance(x, y, x0, y0, x1, y1));
        }
        return std::min(d, std::max(0.0f, std::hypot(x - 36, y - 20) - 3.0f));
    }
    }
}

}  // namespace

Picture paintEgyptFloor()
{
    // Sandstone flags, two per row with the rows offset by half a flag.
    Picture p = makePicture(TextureSide, TextureSide, {0, 0, 0});
    HeightField f = makeHeightField(TextureSide);
    for (int y = 0; y < TextureSide; ++y)
        for (int x = 0; x < TextureSide; ++x) {
            int row = y / 128;
            int sx = (x + row * 64) % TextureSide;
            float inside = insideBox(sx % 128 + 0.5f, y % 128 + 0.5f, 0, 0, 128, 128);
            Rgb base = mix(rgb8(214, 170, 110), rgb8(226, 186, 126), hashUnit(sx / 128, row, 161));
            Rgb c = sandstone(x, y, base, 162);
            float joint = smoothStep(0.5f, 3.0f, inside);
            c = mix(rgb8(130, 96, 60), c, joint);
            heightAt(f, x, y) = 3.0f * bevel(inside, 4);
            pixelAt(p, x, y) = c;
        }
    bakeRelief(p, f, 0.8f);
    return p;
}

Picture paintEgyptStone()
{
    // A gilded block: a bevelled gold frame round a lapis panel with a golden winged sun.
    Picture p = makePicture(TextureSide, TextureSide, {0, 0, 0});
    HeightField f = makeHeightField(TextureSide);
    for (int y = 0; y < TextureSide; ++y)
        for (int x = 0; x < TextureSide; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f, u = fx / TextureSide, v = fy / TextureSide;
            float edge = insideBox(fx, fy, 0, 0, TextureSide, TextureSide);
            float n = fbm(u, v, 8, 4, 171);
            Rgb gold = mix(rgb8(176, 120, 30), rgb8(250, 214, 110), 0.35f + 0.5f * n);
            Rgb c;
            float h;
            if (edge < 36) {
                c = gold * (0.9f + 0.1f * std::sin(edge * 0.9f));
                h = 8.0f * bevel(edge, 8) + 2.0f * smoothStep(30, 36, edge);
            } else {
                c = mix(rgb8(20, 44, 120), rgb8(40, 80, 170), fbm(u, v, 16, 3, 172));
                if (hashUnit(x, y, 173) > 0.985f) c = rgb8(230, 200, 120);  // gold flecks in the lapis
                // The winged sun: a disc with a wing to either side, the same from above and from the front
                // (the block's top face shows the picture the other way up).
                float dx = fx - 128, dy = fy - 128, ax = std::fabs(dx), ay = std::fabs(dy);
                float disc = smoothStep(27, 25, std::hypot(dx, dy));
                float wingReach = 80 - 0.35f * ay * ay / 10;  // the wing's tip draws back towards its edges
                float wing = (ax > 24 && ax < wingReach && ay < 26) ? 1.0f : 0.0f;
                float feathers = 0.5f + 0.5f * std::cos(2 * Pi * ay / 9.0f);
                float inked = std::max(disc, wing);
                c = mix(c, gold * (wing > disc ? 0.8f + 0.2f * feathers : 1.0f), inked);
                h = 3.0f + 4.0f * inked - (wing > disc ? 0.8f * (1 - feathers) : 0.0f);
            }
            heightAt(f, x, y) = h;
            pixelAt(p, x, y) = c * (1.0f + 0.05f * grain(x, y, 174));
        }
    bakeRelief(p, f, 0.9f);
    return p;
}

namespace {

// Gold and lapis stripes from pole to pole, crossed by a red band.
Rgb nemesPanel(int i, int j)
{
    if (j == 3 || j == 4) return rgb8(190, 40, 30);
    return (i & 1) ? rgb8(30, 60, 160) : rgb8(240, 190, 60);
}

}  // namespace

Picture paintEgyptBall()
{
    return paintBall(10, 8, nemesPanel, 181);
}

Picture paintEgyptWall()
{
    // Sandstone ashlar with columns of carved signs, some with a trace of old paint.
    Picture p = makePicture(TextureSide, TextureSide, {0, 0, 0});
    HeightField f = makeHeightField(TextureSide);
    const int colW = 128, rowH = 128;
    for (int y = 0; y < TextureSide; ++y)
        for (int x = 0; x < TextureSide; ++x) {
            int row = y / 128;
            int sx = (x + row * 64) % TextureSide;
            float inside = insideBox(sx % 128 + 0.5f, y % 128 + 0.5f, 0, 0, 128, 128);
            Rgb c = sandstone(x, y, rgb8(210, 164, 104), 191);
            float joint = smoothStep(0.5f, 2.5f, inside);
            float h = 2.0f * joint;
            // The signs stand in columns divided by carved lines.
            int col = x / colW, line = y / rowH;
            float lx = x % colW + 0.5f, ly = y % rowH + 0.5f;
            float divider = std::fabs(lx - 2.0f);
            // Four different signs in the tile's four places, so that no two neighbours repeat one another.
            static const int kinds[2][2] = {{3, 1}, {2, 4}};  // eye, ankh; water, bird
            uint32_t pick = hashPoint(col, line, 192);
            int kind = kinds[line & 1][col & 1];
            const float box = 88, scale = 40.0f / box;  // the sign's box within its 128-pixel column
            float d = signDistance(kind, (lx - 24) * scale, (ly - 20) * scale) / scale;
            float carve = std::max(smoothStep(5.5f, 4.0f, d), smoothStep(2.5f, 1.2f, divider));
            Rgb paint = (pick >> 8) % 3 == 0 ? rgb8(60, 110, 170) : ((pick >> 8) % 3 == 1 ? rgb8(170, 60, 40) : rgb8(120, 80, 50));
            c = mix(c, mix(c * 0.6f, paint, 0.55f), carve);
            h -= 2.5f * carve;
            c = mix(rgb8(120, 86, 52), c, joint);
            heightAt(f, x, y) = h;
            pixelAt(p, x, y) = c;
        }
    bakeRelief(p, f, 1.0f);
    return p;
}

Picture paintEgyptHole()
{
    return paintPit(rgb8(110, 76, 40), rgb8(10, 6, 2), 201);
}
