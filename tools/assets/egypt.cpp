// The Egypt theme: pale sandstone flags, a gilded block with a winged sun, a striped ball, a wall of red
// granite blocks with gold-inlaid signs, a dark shaft.
#include <algorithm>
#include <cmath>

#include "tools/assets/noise.h"
#include "tools/assets/paint.h"
#include "tools/assets/themes.h"

namespace {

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
    // One large flag of pale sandstone per cell, smooth and calm so that the board reads at a glance:
    // a soft cloud and faint bedding in the stone, fine grain, and a narrow joint round the edge.
    Picture p = makePicture(TextureSide, TextureSide, {0, 0, 0});
    HeightField f = makeHeightField(TextureSide);
    for (int y = 0; y < TextureSide; ++y)
        for (int x = 0; x < TextureSide; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f, u = fx / TextureSide, v = fy / TextureSide;
            float cloud = fbm(u, v, 3, 4, 162);
            float bedding = 0.5f + 0.5f * std::sin(2 * Pi * (3 * v + 0.6f * u) + 4.0f * fbm(u, v, 2, 3, 163));
            float stain = smoothStep(0.55f, 0.8f, fbm(u, v, 4, 3, 166));  // faint warm patches of iron
            Rgb c = mix(rgb8(224, 200, 152), rgb8(240, 220, 176), cloud);
            c = mix(c, rgb8(214, 170, 116), 0.35f * stain);
            c = c * (0.97f + 0.04f * bedding);
            c = c * (1.0f + 0.035f * grain(x, y, 164));
            if (hashUnit(x / 2, y / 2, 165) > 0.992f) c = c * 0.9f;  // the odd pit in the stone
            float inside = insideBox(fx, fy, 0, 0, TextureSide, TextureSide);
            c = mix(rgb8(168, 138, 96), c, smoothStep(0.5f, 3.5f, inside));
            heightAt(f, x, y) = 2.0f * bevel(inside, 6);
            pixelAt(p, x, y) = c;
        }
    bakeRelief(p, f, 0.6f);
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

namespace {

// Red granite: a warm, dark ground speckled with black, rose and grey crystals.
Rgb granite(float u, float v, int x, int y, unsigned seed)
{
    Rgb c = mix(rgb8(112, 52, 36), rgb8(146, 74, 50), fbm(u, v, 6, 4, seed));
    CellHit crystal = cellNoise(u, v, 64, seed + 1);
    float grainEdge = smoothStep(0.0f, 0.003f, crystal.d2 - crystal.d1);  // crystals meet in fine seams
    switch (crystal.id % 8) {
    case 0:
    case 1: c = mix(c, rgb8(42, 26, 24), 0.8f * grainEdge); break;    // dark mica
    case 2: c = mix(c, rgb8(186, 112, 90), 0.6f * grainEdge); break;  // rose feldspar
    case 3: c = mix(c, rgb8(150, 136, 128), 0.5f * grainEdge); break; // grey quartz
    default: break;
    }
    return c * (1.0f + 0.06f * grain(x, y, seed + 2));
}

// Polished gold of the inlays, brightest where the light catches the metal.
Rgb inlayGold(float u, float v)
{
    return mix(rgb8(184, 126, 34), rgb8(255, 220, 112), fbm(u, v, 10, 3, 196));
}

}  // namespace

Picture paintEgyptWall()
{
    // A block of red granite with a raised, polished and bevelled rim; a painted frieze along one edge, then
    // two columns of signs inlaid with gold and paint in the sunken face. The board is seen mostly from
    // above, where the wall's top shows the picture the other way up: the signs are painted so that they
    // stand upright there, and the frieze runs along the top's front edge and round the top of the sides.
    Picture p = makePicture(TextureSide, TextureSide, {0, 0, 0});
    HeightField f = makeHeightField(TextureSide);
    const float rim = 16, friezeTop = 20, friezeBottom = 40;
    static const Rgb friezeColours[4] = {rgb8(36, 78, 168), rgb8(238, 188, 64), rgb8(40, 150, 140), rgb8(176, 48, 36)};
    // Four different signs in the block's four places, as seen on the top: eye and ankh above water and bird.
    static const int kinds[2][2] = {{3, 1}, {2, 4}};
    static const bool gilded[2][2] = {{true, false}, {false, true}};
    static const Rgb paints[2][2] = {{rgb8(0, 0, 0), rgb8(40, 96, 200)}, {rgb8(30, 160, 156), rgb8(0, 0, 0)}};
    for (int y = 0; y < TextureSide; ++y)
        for (int x = 0; x < TextureSide; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f, u = fx / TextureSide, v = fy / TextureSide;
            Rgb c = granite(u, v, x, y, 191);
            float edge = insideBox(fx, fy, 0, 0, TextureSide, TextureSide);
            // The rim stands proud of the face, polished lighter, rounded off at the block's edge and
            // stepping down into the face.
            float onRim = 1.0f - smoothStep(rim - 2, rim + 1, edge);
            float h = 8.0f * bevel(edge, 9) - 4.0f * (1.0f - onRim);
            c = c * (1.0f + 0.22f * onRim * bevel(edge, 9));
            if (edge < 1.5f) c = c * 0.55f;  // the joint between neighbouring blocks
            if (edge > rim) {
                if (fy > friezeTop && fy < friezeBottom) {
                    // Frieze: coloured panels between gold fillets.
                    int panel = static_cast<int>((fx - rim) / 19.0f);
                    float px = std::fmod(fx - rim, 19.0f);
                    float fillet = std::min(std::min(px, 19.0f - px), std::min(fy - friezeTop, friezeBottom - fy));
                    c = fillet < 2.5f ? inlayGold(u, v) : friezeColours[panel % 4] * (0.9f + 0.15f * fbm(u, v, 16, 2, 197));
                    h -= fillet < 2.5f ? 0.0f : 0.8f;
                } else if (fy >= friezeBottom) {
                    // Rows counted from the picture's bottom, and each sign drawn head down, so that both
                    // read upright on the wall's top.
                    int col = fx < 128 ? 0 : 1, line = fy >= 144 ? 0 : 1;
                    float lx = fx - (col == 0 ? rim : 128.0f);
                    float ly = (line == 0 ? TextureSide - rim : 144.0f) - fy;
                    float divider = std::fabs(fx - 128);  // a gilded line parts the two columns
                    const float box = 88, scale = 40.0f / box;  // the sign's 40-unit box in pixels
                    float d = signDistance(kinds[line][col], (lx - 11) * scale, (ly - 6) * scale) / scale;
                    float stroke = smoothStep(6.0f, 4.5f, d), groove = smoothStep(8.5f, 6.0f, d) - stroke;
                    Rgb inlay = gilded[line][col] ? inlayGold(u, v) : paints[line][col] * (0.9f + 0.2f * fbm(u, v, 12, 2, 198));
                    c = mix(c, c * 0.45f, groove);
                    c = mix(c, inlay, stroke);
                    h -= 2.0f * (groove + stroke);
                    float cut = smoothStep(3.0f, 1.5f, divider);
                    c = mix(c, inlayGold(u, v), cut);
                    h -= 1.5f * cut;
                }
            }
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
