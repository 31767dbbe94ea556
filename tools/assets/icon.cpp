// The menu icon: the beach ball resting on a rounded cell of sand, lit from the upper left like the board.
#include "tools/assets/assets.h"

#include <cmath>

#include "tools/assets/noise.h"
#include "tools/assets/paint.h"

namespace {

constexpr int Samples = 4;  // per side of each icon pixel: the small sizes need smooth edges

// The cell and the ball in icon units (0..1 across, v downwards).
constexpr float CellInset = 0.04f, CellCorner = 0.18f, CellBevel = 0.05f;
constexpr float BallX = 0.46f, BallY = 0.44f, BallRadius = 0.31f;

// Signed distance from (u, v) to the border of the rounded cell: positive inside.
float insideCell(float u, float v)
{
    float half = 0.5f - CellInset - CellCorner;
    float dx = std::fabs(u - 0.5f) - half, dy = std::fabs(v - 0.5f) - half;
    float outside = std::sqrt(std::fmax(dx, 0.0f) * std::fmax(dx, 0.0f) + std::fmax(dy, 0.0f) * std::fmax(dy, 0.0f));
    return CellCorner - outside - std::fmin(std::fmax(dx, dy), 0.0f);
}

// The sand under (u, v): the floor texture once across the cell, a raised bevel at its rim and the ball's
// soft shadow towards the lower right.
Rgb shadeCell(const Picture& floor, float u, float v, float inside)
{
    Rgb c = sampleWrapped(floor, u * floor.width, v * floor.height);
    float rim = 1.0f - clamp01(inside / CellBevel);
    float facing = (0.5f - u) + (0.5f - v) > 0 ? 1.0f : -1.0f;  // upper-left rims catch the light
    c = c * (1.0f + 0.28f * rim * facing);
    c = mix(c, rgb8(120, 96, 60), smoothStep(0.012f, 0.0f, inside));  // a dark outline keeps the edge on white
    float sx = (u - BallX - 0.1f) / (BallRadius * 1.1f), sy = (v - BallY - 0.13f) / (BallRadius * 0.85f);
    float shadow = smoothStep(1.0f, 0.3f, std::sqrt(sx * sx + sy * sy));
    return c * (1.0f - 0.5f * shadow);
}

// The ball at (u, v), which lies inside its disc: the game's beach ball texture on a sphere turned so that
// its panels curve, with the board's light from the upper left and a glint.
Rgb shadeBall(const Picture& ball, float u, float v)
{
    float nx = (u - BallX) / BallRadius, ny = -(v - BallY) / BallRadius;
    float nz = std::sqrt(std::fmax(0.0f, 1.0f - nx * nx - ny * ny));
    // Into the ball's frame: the pole tips towards the viewer and to the left.
    const float tilt = 0.75f, turn = 0.5f;
    float y1 = ny * std::cos(tilt) - nz * std::sin(tilt), z1 = ny * std::sin(tilt) + nz * std::cos(tilt);
    float x2 = nx * std::cos(turn) - y1 * std::sin(turn), y2 = nx * std::sin(turn) + y1 * std::cos(turn);
    // The sphere's texture frame: s round the equator, row 0 of the picture at the north pole.
    float phi = std::acos(std::fmax(-1.0f, std::fmin(1.0f, z1)));
    float theta = std::atan2(x2, y2);
    float s = 1.0f - theta / (2 * Pi);
    Rgb c = sampleWrapped(ball, s * ball.width, phi / Pi * ball.height);
    const float lx = -0.48f, ly = 0.56f, lz = 0.67f;
    float diffuse = std::fmax(0.0f, nx * lx + ny * ly + nz * lz);
    float hx = lx, hy = ly, hz = lz + 1.0f, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    float glint = std::pow(std::fmax(0.0f, (nx * hx + ny * hy + nz * hz) / hl), 48.0f);
    c = c * (0.3f + 0.8f * diffuse);
    return mix(c, rgb8(255, 255, 255), 0.7f * glint);
}

}  // namespace

Icon drawIcon(int side, const Picture& floor, const Picture& ball)
{
    Icon icon;
    icon.colour = makePicture(side, side, {0, 0, 0});
    icon.alpha.assign(static_cast<size_t>(side) * side, 0.0f);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            Rgb sum = {0, 0, 0};
            float covered = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    float u = (x + (sx + 0.5f) / Samples) / side, v = (y + (sy + 0.5f) / Samples) / side;
                    float inside = insideCell(u, v);
                    if (inside <= 0) continue;
                    float bx = u - BallX, by = v - BallY;
                    bool onBall = bx * bx + by * by < BallRadius * BallRadius;
                    sum = sum + (onBall ? shadeBall(ball, u, v) : shadeCell(floor, u, v, inside));
                    covered += 1;
                }
            // Colours stay unpremultiplied, as PNG keeps them.
            if (covered > 0) pixelAt(icon.colour, x, y) = sum * (1.0f / covered);
            icon.alpha[static_cast<size_t>(y) * side + x] = covered / (Samples * Samples);
        }
    return icon;
}
