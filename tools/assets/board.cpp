// The board textures by theme and role, in the order of the texture table.
#include "tools/assets/assets.h"

#include <cmath>

#include "tools/assets/noise.h"
#include "tools/assets/paint.h"
#include "tools/assets/themes.h"

namespace {

using Painter = Picture (*)();

// Rows: themes 0-3; columns: floor, stone, ball, wall, hole.
const Painter ThemePainters[4][5] = {
    {paintBeachFloor,     paintBeachStone,     paintBeachBall,     paintBeachWall,     paintBeachHole},
    {paintWarehouseFloor, paintWarehouseStone, paintWarehouseBall, paintWarehouseWall, paintWarehouseHole},
    {paintTempleFloor,    paintTempleStone,    paintTempleBall,    paintTempleWall,    paintTempleHole},
    {paintEgyptFloor,     paintEgyptStone,     paintEgyptBall,     paintEgyptWall,     paintEgyptHole},
};

}  // namespace

Picture drawBoardTexture(int theme, char role)
{
    const char roles[] = "bkswh";
    for (int r = 0; r < 5; ++r)
        if (roles[r] == role) return ThemePainters[theme][r]();
    return makePicture(TextureSide, TextureSide, {1, 0, 1});
}

Picture paintPit(Rgb rim, Rgb middle, unsigned seed)
{
    // Light falls in from the rim; the middle stays dark, so the hole reads as deep.
    Picture p = makePicture(TextureSide, TextureSide, middle);
    for (int y = 0; y < TextureSide; ++y)
        for (int x = 0; x < TextureSide; ++x) {
            float u = (x + 0.5f) / TextureSide, v = (y + 0.5f) / TextureSide;
            float edge = std::fmin(std::fmin(u, 1 - u), std::fmin(v, 1 - v));
            // Light reaches only the bottom's rim; the rim stays dim, so that a hole of many cells
            // still reads as one dark pit.
            float toward = 0.3f * std::pow(1.0f - clamp01(edge / 0.5f), 4.0f);
            float n = fbm(u, v, 4, 4, seed);
            Rgb c = mix(middle, rim, toward);
            pixelAt(p, x, y) = c * (0.8f + 0.4f * n);
        }
    return p;
}

Picture paintBall(int across, int down, Rgb (*pick)(int i, int j), unsigned seed)
{
    Picture p = makePicture(TextureSide, TextureSide, {0, 0, 0});
    const float cellW = static_cast<float>(TextureSide) / across, cellH = static_cast<float>(TextureSide) / down;
    for (int y = 0; y < TextureSide; ++y)
        for (int x = 0; x < TextureSide; ++x) {
            float fx = (x + 0.5f) / cellW, fy = (y + 0.5f) / cellH;
            int i = static_cast<int>(fx), j = static_cast<int>(fy);
            // A thin darker seam between the panels, as on a stitched or painted ball.
            float sx = std::fmin(fx - i, i + 1 - fx) * cellW, sy = std::fmin(fy - j, j + 1 - fy) * cellH;
            Rgb here = pick(i, j);
            auto differs = [&here](Rgb o) { return std::fabs(o.r - here.r) + std::fabs(o.g - here.g) + std::fabs(o.b - here.b) > 0.05f; };
            const bool seamX = differs(pick(fx - i < 0.5f ? (i + across - 1) % across : (i + 1) % across, j));
            const bool seamY = differs(pick(i, fy - j < 0.5f ? std::max(0, j - 1) : std::min(down - 1, j + 1)));
            float seam = smoothStep(0.5f, 2.0f, std::fmin(seamX ? sx : 99.0f, seamY ? sy : 99.0f));
            float n = fbm((x + 0.5f) / TextureSide, (y + 0.5f) / TextureSide, 8, 3, seed);
            pixelAt(p, x, y) = here * ((0.65f + 0.35f * seam) * (0.94f + 0.12f * n));
        }
    return p;
}
