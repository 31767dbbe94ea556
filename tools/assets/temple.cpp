// The temple theme: marble floor tiles, a carved porphyry block, a mosaic ball, mosaic walls between
// fluted pillars, a dark well.
#include <cmath>

#include "tools/assets/noise.h"
#include "tools/assets/paint.h"
#include "tools/assets/themes.h"

namespace {

// Marble: a base tone crossed by thin winding veins.
Rgb marble(float u, float v, Rgb base, Rgb vein, unsigned seed, float strength)
{
    float w = fbm(u, v, 3, 5, seed);
    float line = std::fabs(std::sin(2 * Pi * (u + 2 * v) + 9.0f * w));
    float veinMix = std::pow(1.0f - line, 8.0f) * strength;
    float cloud = fbm(u, v, 6, 4, seed + 1);
    return mix(base * (0.93f + 0.1f * cloud), vein, veinMix);
}

}  // namespace

Picture paintTempleFloor()
{
    // Four polished tiles per cell, white and dove grey in a checker, with fine grout.
    Picture p = makePicture(TextureSide, TextureSide, {0, 0, 0});
    HeightField f = makeHeightField(TextureSide);
    for (int y = 0; y < TextureSide; ++y)
        for (int x = 0; x < TextureSide; ++x) {
            float u = (x + 0.5f) / TextureSide, v = (y + 0.5f) / TextureSide;
            int tx = x / 128, ty = y / 128;
            bool light = ((tx + ty) & 1) == 0;
            Rgb base = light ? rgb8(236, 232, 224) : rgb8(200, 198, 196);
            Rgb c = marble(u, v, base, rgb8(150, 150, 160), light ? 111 : 112, 0.6f);
            float inside = insideBox(x % 128 + 0.5f, y % 128 + 0.5f, 0, 0, 128, 128);
            float grout = smoothStep(0.5f, 1.8f, inside);
            c = mix(rgb8(120, 114, 104), c, grout);
            heightAt(f, x, y) = 2.0f * grout;
            pixelAt(p, x, y) = c;
        }
    bakeRelief(p, f, 0.8f);
    return p;
}

Picture paintTempleStone()
{
    // A block of red porphyry, bevelled, with a carved rosette on each face.
    Picture p = makePicture(TextureSide, TextureSide, {0, 0, 0});
    HeightField f = makeHeightField(TextureSide);
    for (int y = 0; y < TextureSide; ++y)
        for (int x = 0; x < TextureSide; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f, u = fx / TextureSide, v = fy / TextureSide;
            Rgb c = marble(u, v, rgb8(170, 70, 64), rgb8(236, 190, 170), 121, 0.5f);
            float speck = hashUnit(x, y, 122);
            if (speck > 0.97f) c = mix(c, rgb8(240, 220, 210), 0.5f);
            float edge = insideBox(fx, fy, 0, 0, TextureSide, TextureSide);
            float h = bevel(edge, 18) * 10.0f;
            // The rosette: eight petals in a ring, carved in.
            float dx = fx - 128, dy = fy - 128;
            float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
            float petal = 52 + 20 * std::cos(8 * a);
            float carve = 0;
            if (r < petal && r > 14) carve = smoothStep(0, 4, petal - r) * smoothStep(0, 4, r - 14);
            float ring = smoothStep(3.0f, 0.5f, std::fabs(r - 86));
            float frameLine = smoothStep(3.0f, 0.5f, std::fabs(edge - 30));
            h -= 4.0f * carve + 2.5f * ring + 2.0f * frameLine;
            c = c * (1.0f - 0.18f * carve - 0.2f * ring - 0.2f * frameLine);
            // The carved parts are picked out in gold.
            c = mix(c, rgb8(230, 180, 80), 0.35f * carve);
            heightAt(f, x, y) = h;
            pixelAt(p, x, y) = c;
        }
    bakeRelief(p, f, 0.9f);
    return p;
}

namespace {

// Lapis and white tesserae, with a gold band round the equator.
Rgb mosaicPanel(int i, int j)
{
    if (j == 3 || j == 4) return ((i & 1) ? rgb8(250, 200, 70) : rgb8(214, 150, 40));
    return ((i + j) & 1) ? rgb8(30, 70, 170) : rgb8(240, 240, 232);
}

}  // namespace

Picture paintTempleBall()
{
    return paintBall(8, 8, mosaicPanel, 131);
}

Picture paintTempleWall()
{
    // A fluted marble pillar at each edge (half of it on each neighbouring block) and blue mosaic between.
    Picture p = makePicture(TextureSide, TextureSide, {0, 0, 0});
    HeightField f = makeHeightField(TextureSide);
    const float pillarHalf = 44;
    for (int y = 0; y < TextureSide; ++y)
        for (int x = 0; x < TextureSide; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f, u = fx / TextureSide, v = fy / TextureSide;
            float fromEdge = std::fmin(fx, TextureSide - fx);
            Rgb c;
            float h;
            if (fromEdge < pillarHalf) {
                // Flutes: rounded grooves along the pillar.
                float flute = std::cos(2 * Pi * fromEdge / 11.0f);
                c = marble(u, v, rgb8(234, 226, 208), rgb8(170, 160, 150), 141, 0.4f) * (0.9f + 0.1f * flute);
                h = 6.0f + 2.0f * flute;
                float side = smoothStep(pillarHalf, pillarHalf - 4, fromEdge);
                h *= side;
                c = c * (0.7f + 0.3f * side);
            } else {
                // Tesserae of 10 pixels, each a little tilted in colour, in white grout; a gold lozenge band.
                int tx = x / 10, ty = y / 10;
                float lx = std::fmod(fx, 10.0f), ly = std::fmod(fy, 10.0f);
                float grout = smoothStep(0.5f, 1.5f, std::fmin(std::fmin(lx, 10 - lx), std::fmin(ly, 10 - ly)));
                float k = hashUnit(tx, ty, 142);
                float cx = std::fabs(fx - 128), cy = std::fabs(std::fmod(fy + 64, 128.0f) - 64);
                bool lozenge = (cx / 40 + cy / 40) < 1.0f && (cx / 40 + cy / 40) > 0.55f;
                bool core = (cx / 40 + cy / 40) < 0.35f;
                Rgb tile = mix(rgb8(20, 60, 130), rgb8(40, 110, 170), k);
                if (lozenge) tile = mix(rgb8(210, 160, 50), rgb8(250, 210, 100), k);
                if (core) tile = mix(rgb8(170, 40, 40), rgb8(210, 70, 60), k);
                c = mix(rgb8(200, 196, 184), tile, grout);
                h = 1.5f * grout;
            }
            c = c * (1.0f + 0.05f * grain(x, y, 143));
            heightAt(f, x, y) = h;
            pixelAt(p, x, y) = c;
        }
    bakeRelief(p, f, 0.9f);
    return p;
}

Picture paintTempleHole()
{
    return paintPit(rgb8(58, 62, 96), rgb8(4, 4, 14), 151);
}
