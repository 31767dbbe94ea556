// The beach theme ("strand"): rippled sand, a driftwood crate, a beach ball, a cobble wall, a tide pool.
#include <cmath>

#include "tools/assets/noise.h"
#include "tools/assets/paint.h"
#include "tools/assets/themes.h"

// Paints the beach theme's textures, each function returning a finished square picture. The floor,
// crate and wall share one scheme: a loop over all pixels fills a colour picture and a height
// field side by side, small details are stamped on top of both, and bakeRelief then runs over the
// pair as the last step. The ball and the hole instead hand their colours and a seed to shared
// painters. Random detail hangs on literal seeds, so changing a seed, or the order of draws from a
// generator, changes the picture.
Picture paintBeachFloor()
{
    Picture p = makePicture(TextureSide, TextureSide, {0, 0, 0});
    HeightField f = makeHeightField(TextureSide);
    const Rgb dry = rgb8(228, 204, 156), damp = rgb8(206, 178, 128);
    for (int y = 0; y < TextureSide; ++y)
        for (int x = 0; x < TextureSide; ++x) {
            float u = (x + 0.5f) / TextureSide, v = (y + 0.5f) / TextureSide;
            // Wind ripples: whole periods across the tile so that it repeats, bent by noise.
            float warp = 2.4f * fbm(u, v, 3, 3, 11);
            // Crossing the tile in u adds one full turn to the phase and crossing it in v adds
            // five, so the sine meets itself at both seams. A fractional factor in place of 5 or 1
            // would show a seam.
            float ripple = std::sin(2 * Pi * (5 * v + 1 * u) + warp * 2 * Pi * 0.5f);
            float tone = fbm(u, v, 4, 5, 12);
            heightAt(f, x, y) = 0.5f * ripple + 0.6f * fbm(u, v, 16, 3, 13);
            Rgb c = mix(damp, dry, 0.35f + 0.5f * tone + 0.12f * ripple);
            c = c * (1.0f + 0.07f * grain(x, y, 14));
            // Now and then a darker or a glinting grain.
            float speck = hashUnit(x, y, 15);
            if (speck > 0.985f) c = c * 0.72f;
            else if (speck < 0.008f) c = mix(c, rgb8(255, 250, 240), 0.6f);
            pixelAt(p, x, y) = c;
        }
    // A few shell fragments, pink-white and flat.
    Rng rng = makeRng(16);
    for (int s = 0; s < 7; ++s) {
        float cx = randomRange(rng, 0, TextureSide), cy = randomRange(rng, 0, TextureSide);
        float r = randomRange(rng, 2.0f, 4.0f);
        Rgb shell = mix(rgb8(250, 236, 226), rgb8(236, 180, 170), randomUnit(rng));
        for (int y = -6; y <= 6; ++y)
            for (int x = -6; x <= 6; ++x) {
                // Weighting y by 1.6 flattens the fragment: at r = 4 it reaches 4 pixels sideways
                // but only about 3.2 up and down, well within the loops' 6.
                float d = std::sqrt(static_cast<float>(x * x + y * y * 1.6f));
                if (d > r) continue;
                // Wraps round the tile so that a fragment on an edge continues on the opposite
                // one. The second modulo is needed because % keeps the sign: with a side of 256, 2
                // - 6 gives -4, then 252.
                int px = ((static_cast<int>(cx) + x) % TextureSide + TextureSide) % TextureSide;
                int py = ((static_cast<int>(cy) + y) % TextureSide + TextureSide) % TextureSide;
                pixelAt(p, px, py) = mix(pixelAt(p, px, py), shell, 0.85f * smoothStep(r, r - 1.2f, d));
                // Added rather than assigned, so the ripple carries on beneath the fragment.
                heightAt(f, px, py) += 0.4f * (1 - d / r);
            }
    }
    // The height field is local, so it affects the result only through this call, which must
    // follow the last write to either buffer.
    bakeRelief(p, f, 1.4f);
    return p;
}

// Each pixel is classed as frame, brace or plank, in that order of precedence, and the class picks
// its grain direction, seed and height.
Picture paintBeachStone()
{
    // A crate knocked together from bleached driftwood: a frame, four planks and a cross brace.
    Picture p = makePicture(TextureSide, TextureSide, {0, 0, 0});
    HeightField f = makeHeightField(TextureSide);
    const float frame = 26;
    for (int y = 0; y < TextureSide; ++y)
        for (int x = 0; x < TextureSide; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float u = fx / TextureSide, v = fy / TextureSide;
            float edge = insideBox(fx, fy, 0, 0, TextureSide, TextureSide);
            bool inFrame = edge < frame;
            // Planks of the inner face run across; the brace runs corner to corner.
            float braceD = segmentDistance(fx, fy, frame, TextureSide - frame, TextureSide - frame, frame);
            bool inBrace = !inFrame && braceD < 17;
            // With a side of 256 a plank is 51 pixels high, so fy = 100.5 falls in plank 1, 23.5
            // pixels below its top. Frame pixels can give a negative or too large result here, but
            // plank and plankEdge are used only outside the frame.
            int plank = static_cast<int>((fy - frame) / ((TextureSide - 2 * frame) / 4));
            float plankEdge = std::fmod(fy - frame, (TextureSide - 2 * frame) / 4);
            // Frame and brace take 1, so the gaps between planks neither darken nor notch the wood
            // lying over them.
            float gap = inFrame || inBrace ? 1.0f : smoothStep(0.0f, 3.0f, std::fmin(plankEdge, (TextureSide - 2 * frame) / 4 - plankEdge));
            // Grain runs along each piece of wood.
            float along, across;
            unsigned seed;
            if (inFrame) {
                bool horizontal = (fy < frame || fy > TextureSide - frame) && (fx > fy * 0 + 0);
                if (fx < frame && fy > frame && fy < TextureSide - frame) horizontal = false;
                if (fx > TextureSide - frame && fy > frame && fy < TextureSide - frame) horizontal = false;
                along = horizontal ? u : v;
                across = horizontal ? v : u;
                seed = horizontal ? 21 : 22;
            } else if (inBrace) {
                // The brace climbs from bottom left to top right, where u - v changes along its
                // length and u + v stays constant; 0.7 approximates the diagonal's 1/sqrt(2).
                along = (u - v) * 0.7f;
                across = (u + v) * 0.7f;
                seed = 23;
            } else {
                along = u;
                across = v;
                seed = 24 + plank;
            }
            // Squeezing one axis and stretching the other draws the noise out into streaks along
            // the grain.
            float streak = fbm(along * 0.25f, across * 4.0f, 4, 4, seed);
            float rings = 0.5f + 0.5f * std::sin(across * 90 + streak * 14);
            Rgb light = rgb8(196, 170, 134), dark = rgb8(128, 104, 78);
            Rgb c = mix(dark, light, 0.3f + 0.5f * streak + 0.2f * rings);
            c = c * (1.0f + 0.06f * grain(x, y, seed + 40));
            float h = 0.6f;
            if (inFrame) {
                h = 1.0f * bevel(edge, 4) ;
                float inner = frame - edge;
                h *= bevel(inner, 3) * 0.4f + 0.6f;
            } else if (inBrace) {
                h = 0.85f * bevel(17 - braceD, 4) + 0.15f;
            }
            c = c * (0.55f + 0.45f * gap);
            // A plank's middle gets 0.6 * 6 = 3.6, and the bottom of a gap 40% of that, 1.44.
            heightAt(f, x, y) = h * 6.0f * (0.4f + 0.6f * gap);
            pixelAt(p, x, y) = c;
        }
    // Rusty nail heads at the frame's corners and the brace's ends.
    const float nails[][2] = {{13, 13}, {243, 13}, {13, 243}, {243, 243}, {40, 216}, {216, 40}, {128, 13}, {128, 243}};
    for (const auto& n : nails)
        for (int y = -4; y <= 4; ++y)
            for (int x = -4; x <= 4; ++x) {
                float d = std::sqrt(static_cast<float>(x * x + y * y));
                if (d > 3.5f) continue;
                int px = static_cast<int>(n[0]) + x, py = static_cast<int>(n[1]) + y;
                pixelAt(p, px, py) = mix(pixelAt(p, px, py), rgb8(92, 56, 36), 0.9f);
                heightAt(f, px, py) += 1.2f * (1 - d / 3.5f);
            }
    bakeRelief(p, f, 1.0f);
    return p;
}

namespace {

// Six panels round the ball, white caps at the poles.
Rgb beachBallPanel(int i, int j)
{
    static const Rgb panels[6] = {rgb8(230, 40, 40), rgb8(250, 250, 245), rgb8(40, 110, 230),
                                  rgb8(250, 210, 30), rgb8(250, 250, 245), rgb8(40, 190, 90)};
    // Row 7 is the last of the 8 rows paintBeachBall asks for; the two numbers must change
    // together.
    if (j == 0 || j == 7) return rgb8(250, 250, 245);
    return panels[i % 6];
}

}  // namespace

Picture paintBeachBall()
{
    return paintBall(6, 8, beachBallPanel, 31);
}

Picture paintBeachWall()
{
    // Rounded beach cobbles bedded in sandy mortar, a shell stuck here and there.
    Picture p = makePicture(TextureSide, TextureSide, {0, 0, 0});
    HeightField f = makeHeightField(TextureSide);
    const Rgb mortar = rgb8(196, 176, 140);
    const Rgb stones[5] = {rgb8(118, 122, 128), rgb8(150, 146, 136), rgb8(98, 104, 114), rgb8(164, 150, 126), rgb8(132, 118, 104)};
    for (int y = 0; y < TextureSide; ++y)
        for (int x = 0; x < TextureSide; ++x) {
            float u = (x + 0.5f) / TextureSide, v = (y + 0.5f) / TextureSide;
            CellHit c = cellNoise(u, v, 6, 41);
            float border = (c.d2 - c.d1) * 6;  // in cell units: 0 on the border between two stones
            float round = smoothStep(0.02f, 0.35f, border);
            Rgb stone = stones[c.id % 5] * (0.85f + 0.3f * fbm(u, v, 16, 3, 42 + c.id % 7));
            stone = stone * (1.0f + 0.08f * grain(x, y, 43));
            Rgb m = mortar * (0.85f + 0.25f * fbm(u, v, 32, 2, 44)) * (1.0f + 0.1f * grain(x, y, 45));
            // The colour turns to stone within a narrow band, 0.03 to 0.07, while the height keeps
            // rising until 0.35, giving a crisp outline round a domed cobble.
            float isStone = smoothStep(0.03f, 0.07f, border);
            pixelAt(p, x, y) = mix(m * 0.8f, stone, isStone);
            heightAt(f, x, y) = 9.0f * std::sqrt(round) * isStone;
        }
    Rng rng = makeRng(46);
    for (int s = 0; s < 5; ++s) {
        float cx = randomRange(rng, 0, TextureSide), cy = randomRange(rng, 0, TextureSide);
        for (int y = -7; y <= 7; ++y)
            for (int x = -7; x <= 7; ++x) {
                float a = std::atan2(static_cast<float>(y), static_cast<float>(x));
                float d = std::sqrt(static_cast<float>(x * x + y * y));
                // A scallop: a fan with ribs.
                if (y > 1 || d > 6.5f) continue;
                float ribs = 0.5f + 0.5f * std::cos(a * 14);
                int px = ((static_cast<int>(cx) + x) % TextureSide + TextureSide) % TextureSide;
                int py = ((static_cast<int>(cy) + y) % TextureSide + TextureSide) % TextureSide;
                pixelAt(p, px, py) = mix(rgb8(244, 222, 206), rgb8(214, 150, 130), ribs * 0.6f);
                // Assigned, unlike the floor's fragments: the shell hides the joints under it and,
                // at 10 to 10.8, stands above the cobbles' peak of 9.
                heightAt(f, px, py) = 10.0f + ribs * 0.8f;
            }
    }
    bakeRelief(p, f, 0.5f);
    return p;
}

Picture paintBeachHole()
{
    return paintPit(rgb8(40, 92, 104), rgb8(4, 20, 32), 51);
}
