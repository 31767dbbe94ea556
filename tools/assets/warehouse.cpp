// The warehouse theme ("Lager"): concrete floor, a wooden crate, a marker ball, brick walls, a drain pit.
#include <cmath>

#include "tools/assets/noise.h"
#include "tools/assets/paint.h"
#include "tools/assets/themes.h"

// Paints the surfaces of one theme pixel by pixel, from seeded noise and from distances to box
// edges. Floor, crate and wall fill a picture and a height field side by side and hand both to
// bakeRelief as their last step, so whatever changes a height has to come before that call. The
// ball and the pit get their base from paintBall and paintPit, and the grate is drawn over the
// finished pit.
Picture paintWarehouseFloor()
{
    // Poured concrete: one slab per cell with its joint at the tile edge, mottled, with fine aggregate.
    Picture p = makePicture(TextureSide, TextureSide, {0, 0, 0});
    HeightField f = makeHeightField(TextureSide);
    for (int y = 0; y < TextureSide; ++y)
        for (int x = 0; x < TextureSide; ++x) {
            float u = (x + 0.5f) / TextureSide, v = (y + 0.5f) / TextureSide;
            float mottle = fbm(u, v, 4, 5, 61);
            float stain = smoothStep(0.62f, 0.8f, fbm(u, v, 2, 4, 62));
            Rgb c = mix(rgb8(138, 138, 134), rgb8(170, 168, 162), mottle);
            c = mix(c, rgb8(104, 100, 94), 0.45f * stain);
            // Halving x and y gives one hash to each block of 2 by 2 pixels, so a pebble covers
            // all four; the second hash then shades its pixels singly.
            float pebble = hashUnit(x / 2, y / 2, 63);
            if (pebble > 0.93f) c = c * (0.86f + 0.1f * hashUnit(x, y, 64));
            c = c * (1.0f + 0.05f * grain(x, y, 65));
            float edge = insideBox(x + 0.5f, y + 0.5f, 0, 0, TextureSide, TextureSide);
            // Distance 0.5 gives 0, 1.5 gives a half and 2.5 gives 1, so the groove is two pixels
            // wide here and four where two tiles meet.
            float joint = smoothStep(0.5f, 2.5f, edge);
            c = c * (0.55f + 0.45f * joint);
            heightAt(f, x, y) = 3.0f * joint + 0.8f * fbm(u, v, 32, 2, 66);
            pixelAt(p, x, y) = c;
        }
    bakeRelief(p, f, 0.8f);
    return p;
}

Picture paintWarehouseStone()
{
    // A pine crate: a frame of boards, vertical planks inside and a diagonal brace.
    Picture p = makePicture(TextureSide, TextureSide, {0, 0, 0});
    HeightField f = makeHeightField(TextureSide);
    const float frame = 30, plankW = (TextureSide - 2 * frame) / 5;
    for (int y = 0; y < TextureSide; ++y)
        for (int x = 0; x < TextureSide; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float u = fx / TextureSide, v = fy / TextureSide;
            float edge = insideBox(fx, fy, 0, 0, TextureSide, TextureSide);
            bool inFrame = edge < frame;
            float braceD = segmentDistance(fx, fy, frame, frame, TextureSide - frame, TextureSide - frame);
            bool inBrace = !inFrame && braceD < 18;
            bool horizontalBoard = inFrame && (fy < frame || fy > TextureSide - frame) && fx > frame * 0.0f;
            // The corners go to the upright boards: at (10, 10) the pixel lies in the top strip,
            // but fx is not beyond the frame, so it is vertical and the next line clears
            // horizontalBoard.
            bool verticalBoard = inFrame && !((fy < frame || fy > TextureSide - frame) && fx > frame && fx < TextureSide - frame);
            if (verticalBoard) horizontalBoard = false;
            float along = horizontalBoard ? u : v, across = horizontalBoard ? v : u;
            int plank = static_cast<int>((fx - frame) / plankW);
            // Each board has its own seed so that the grain breaks at the joints. With 39.2 pixels
            // to a plank, fx = 100.5 falls in plank 1 and takes seed 75.
            unsigned seed = inFrame ? (horizontalBoard ? 71 : 72) : (inBrace ? 73 : 74 + plank);
            if (inBrace) {
                along = (u + v) * 0.7f;
                across = (u - v) * 0.7f;
            }
            // Little change along the board and much across it draws the noise out into long
            // fibres; swapping along and across would turn the grain.
            float streak = fbm(along * 0.3f, across * 5.0f, 4, 4, seed);
            float rings = 0.5f + 0.5f * std::sin(across * 140 + streak * 18);
            Rgb c = mix(rgb8(150, 92, 42), rgb8(222, 164, 96), 0.25f + 0.5f * streak + 0.25f * rings);
            c = c * (1.0f + 0.05f * grain(x, y, seed + 30));
            float h;
            if (inFrame) {
                h = 1.0f * bevel(edge, 4) * (0.6f + 0.4f * bevel(frame - edge, 3));
            } else if (inBrace) {
                h = 0.9f * bevel(18 - braceD, 4) + 0.1f * 0.5f;
            } else {
                float pe = std::fmod(fx - frame, plankW);
                float gap = smoothStep(0.0f, 2.5f, std::fmin(pe, plankW - pe));
                c = c * (0.5f + 0.5f * gap) * 0.9f;
                h = 0.35f * gap;
            }
            // The branches work in heights of about one and are scaled together here, which keeps
            // the planks, at most 0.35, lower than the frame and the brace.
            heightAt(f, x, y) = h * 7.0f;
            pixelAt(p, x, y) = c;
        }
    // Nails overwrite the colour but add to the height, so they have to follow the loop that sets
    // both. The last two sit on the brace near its ends.
    const float nails[][2] = {{15, 15}, {241, 15}, {15, 241}, {241, 241}, {44, 44}, {212, 212}};
    for (const auto& n : nails)
        for (int y = -4; y <= 4; ++y)
            for (int x = -4; x <= 4; ++x) {
                float d = std::sqrt(static_cast<float>(x * x + y * y));
                if (d > 3.2f) continue;
                int px = static_cast<int>(n[0]) + x, py = static_cast<int>(n[1]) + y;
                pixelAt(p, px, py) = rgb8(70, 70, 74);
                heightAt(f, px, py) += 1.5f * (1 - d / 3.2f);
            }
    bakeRelief(p, f, 1.0f);
    return p;
}

namespace {

// Yellow and black quarters, like the marker balls that show how a thing turns.
Rgb markerPanel(int i, int j)
{
    // Eight columns are an even number, so column 7 and column 0 differ in colour and the checker
    // closes round the equator.
    return ((i + j) & 1) ? rgb8(30, 30, 34) : rgb8(250, 200, 20);
}

}  // namespace

Picture paintWarehouseBall()
{
    return paintBall(8, 4, markerPanel, 81);
}

Picture paintWarehouseWall()
{
    // Red brick in running bond: four bricks across, eight courses up; the wall's sides repeat it twice.
    Picture p = makePicture(TextureSide, TextureSide, {0, 0, 0});
    HeightField f = makeHeightField(TextureSide);
    const int brickW = 64, brickH = 32;
    const float mortarHalf = 2.5f;
    for (int y = 0; y < TextureSide; ++y)
        for (int x = 0; x < TextureSide; ++x) {
            float u = (x + 0.5f) / TextureSide, v = (y + 0.5f) / TextureSide;
            int row = y / brickH;
            // Odd courses shift by half a brick, 32 pixels, and wrap: in row 1, x = 230 gives 262
            // % 256 = 6, column 0, the same brick that x = 0 shows at the left edge. Both halves
            // therefore share one id and colour when the tile repeats.
            int shifted = (x + (row & 1) * brickW / 2) % TextureSide;
            int col = shifted / brickW;
            float bx = shifted % brickW + 0.5f, by = y % brickH + 0.5f;
            float inside = insideBox(bx, by, 0, 0, brickW, brickH) - mortarHalf;
            // Chipped corners: the noise eats into the brick's edge.
            inside -= 2.5f * fbm(u, v, 32, 2, 91);
            float id = hashUnit(col, row, 92);
            Rgb brick = mix(rgb8(150, 58, 40), rgb8(186, 86, 56), id);
            if (id > 0.85f) brick = rgb8(120, 48, 36);
            brick = brick * (0.85f + 0.3f * fbm(u, v, 16, 3, 93)) * (1.0f + 0.08f * grain(x, y, 94));
            Rgb mortar = rgb8(176, 170, 158) * (0.8f + 0.3f * fbm(u, v, 32, 2, 95));
            float isBrick = smoothStep(-0.5f, 0.8f, inside);
            pixelAt(p, x, y) = mix(mortar, brick, isBrick);
            heightAt(f, x, y) = 3.5f * bevel(inside + 0.5f, 2.5f);
        }
    bakeRelief(p, f, 1.0f);
    return p;
}

Picture paintWarehouseHole()
{
    // A dark shaft with a drain grate at the bottom.
    Picture p = paintPit(rgb8(74, 70, 64), rgb8(6, 6, 8), 101);
    for (int y = 0; y < TextureSide; ++y)
        for (int x = 0; x < TextureSide; ++x) {
            float inside = insideBox(x + 0.5f, y + 0.5f, 80, 80, 176, 176);
            if (inside < 0) continue;
            // Bars are 5 pixels wide with gaps of 7, and the rim of the grate, also 5 wide, is
            // solid whatever x is.
            bool bar = (x % 12) < 5 || inside < 5;
            pixelAt(p, x, y) = bar ? rgb8(34, 32, 30) * (0.8f + 0.4f * hashUnit(x, y, 102)) : rgb8(2, 2, 2);
        }
    return p;
}
