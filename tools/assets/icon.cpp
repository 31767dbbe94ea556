// The menu icon, in pixels and as SVG: the beach ball resting on a rounded cell of sand, lit from the upper left.
#include "tools/assets/assets.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/assets/noise.h"
#include "tools/assets/paint.h"

namespace {

constexpr int Samples = 4;  // per side of each icon pixel: the small sizes need smooth edges

// The cell and the ball in icon units (0..1 across, v downwards).
constexpr float CellInset = 0.04f, CellCorner = 0.18f, CellBevel = 0.05f;
constexpr float BallX = 0.46f, BallY = 0.44f, BallRadius = 0.31f;
// The ball is turned so that its pole tips towards the viewer and to the left, and its panels curve.
constexpr float BallTilt = 0.75f, BallTurn = 0.5f;
constexpr float LightX = -0.48f, LightY = 0.56f, LightZ = 0.67f;  // the board's light, from the upper left
// The beach ball texture's layout: six panels round the ball between white caps an eighth of it high.
constexpr int BallPanels = 6;
constexpr float CapHeight = 1.0f / 8;

struct Vec3 {
    float x, y, z;
};

// From the view (x right, y up, z towards the viewer) into the ball's own frame, and back.
Vec3 toBallFrame(Vec3 n)
{
    float y1 = n.y * std::cos(BallTilt) - n.z * std::sin(BallTilt), z1 = n.y * std::sin(BallTilt) + n.z * std::cos(BallTilt);
    return {n.x * std::cos(BallTurn) - y1 * std::sin(BallTurn), n.x * std::sin(BallTurn) + y1 * std::cos(BallTurn), z1};
}

Vec3 fromBallFrame(Vec3 b)
{
    float x1 = b.x * std::cos(BallTurn) + b.y * std::sin(BallTurn), y1 = -b.x * std::sin(BallTurn) + b.y * std::cos(BallTurn);
    return {x1, y1 * std::cos(BallTilt) + b.z * std::sin(BallTilt), -y1 * std::sin(BallTilt) + b.z * std::cos(BallTilt)};
}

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
    Vec3 b = toBallFrame({nx, ny, nz});
    // The sphere's texture frame: s round the equator, row 0 of the picture at the north pole.
    float phi = std::acos(std::fmax(-1.0f, std::fmin(1.0f, b.z)));
    float s = 1.0f - std::atan2(b.x, b.y) / (2 * Pi);
    Rgb c = sampleWrapped(ball, s * ball.width, phi / Pi * ball.height);
    float diffuse = std::fmax(0.0f, nx * LightX + ny * LightY + nz * LightZ);
    float hx = LightX, hy = LightY, hz = LightZ + 1.0f, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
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

namespace {

// printf into a string, for the numbers of the picture's elements.
std::string format(const char* pattern, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0, double f = 0)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, a, b, c, d, e, f);
    return text;
}

std::string hexColour(Rgb c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", toByte(c.r), toByte(c.g), toByte(c.b));
    return text;
}

// The point of the ball at angle phi from its north pole and longitude theta, seen from the eye.
Vec3 ballPoint(float phi, float theta)
{
    return fromBallFrame({std::sin(phi) * std::sin(theta), std::sin(phi) * std::cos(theta), std::cos(phi)});
}

// Whether the point p of the ball (seen from the eye) lies on panel i.
bool onPanel(int i, Vec3 p)
{
    Vec3 b = toBallFrame(p);
    float phi = std::acos(std::fmax(-1.0f, std::fmin(1.0f, b.z)));
    float s = 1.0f - std::atan2(b.x, b.y) / (2 * Pi);
    s -= std::floor(s);
    return phi >= CapHeight * Pi && phi <= (1 - CapHeight) * Pi && s * BallPanels >= i && s * BallPanels <= i + 1;
}

// The outline of ball panel i as seen, in icon pixels of a `side` square: its edges sampled on the sphere,
// and where they pass behind the ball, the stretch of the ball's rim that the panel covers in between.
std::string panelPath(int i, float side)
{
    const int steps = 48;
    const float capTop = CapHeight * Pi, capBottom = (1 - CapHeight) * Pi;
    const float thetaA = (1.0f - static_cast<float>(i) / BallPanels) * 2 * Pi;
    const float thetaB = (1.0f - static_cast<float>(i + 1) / BallPanels) * 2 * Pi;
    std::vector<Vec3> ring;
    for (int k = 0; k < steps; ++k) ring.push_back(ballPoint(capTop + (capBottom - capTop) * k / steps, thetaA));
    for (int k = 0; k < steps; ++k) ring.push_back(ballPoint(capBottom, thetaA + (thetaB - thetaA) * k / steps));
    for (int k = 0; k < steps; ++k) ring.push_back(ballPoint(capBottom + (capTop - capBottom) * k / steps, thetaB));
    for (int k = 0; k < steps; ++k) ring.push_back(ballPoint(capTop, thetaB + (thetaA - thetaB) * k / steps));
    // Start on a point in front, so that every stretch behind the ball has its way out before its way in.
    size_t start = 0;
    while (start < ring.size() && ring[start].z < 0) ++start;
    if (start == ring.size()) return "";

    std::string path;
    auto put = [&](float x, float y) {
        path += format(path.empty() ? "M%.2f %.2f" : " L%.2f %.2f", (BallX + x * BallRadius) * side, (BallY - y * BallRadius) * side);
    };
    // The rim from angle a to angle b, round the side the panel lies on.
    auto rim = [&](float a, float b) {
        float turn = b - a - 2 * Pi * std::floor((b - a) / (2 * Pi));
        float mid = a + turn / 2;
        if (!onPanel(i, {std::cos(mid), std::sin(mid), 0})) turn -= 2 * Pi;
        int n = static_cast<int>(std::ceil(std::fabs(turn) / (2 * Pi / 96)));
        for (int k = 1; k < n; ++k) put(std::cos(a + turn * k / n), std::sin(a + turn * k / n));
    };
    float exitAngle = 0;
    for (size_t n = 0; n < ring.size(); ++n) {
        Vec3 p = ring[(start + n) % ring.size()], q = ring[(start + n + 1) % ring.size()];
        if (p.z >= 0) put(p.x, p.y);
        if ((p.z >= 0) == (q.z >= 0)) continue;
        float t = p.z / (p.z - q.z);  // where the edge passes the rim
        float angle = std::atan2(p.y + (q.y - p.y) * t, p.x + (q.x - p.x) * t);
        if (p.z >= 0) {
            exitAngle = angle;
        } else {
            rim(exitAngle, angle);
        }
        put(std::cos(angle), std::sin(angle));
    }
    return path + " Z";
}

}  // namespace

std::string drawIconSvg(const Picture& floor, const Picture& ball)
{
    const float side = 256;
    Rgb sand = {0, 0, 0};
    for (const Rgb& c : floor.pixels) sand = sand + c;
    sand = sand * (1.0f / floor.pixels.size());
    const float inset = CellInset * side, width = side - 2 * inset, corner = CellCorner * side, bevel = CellBevel * side;
    const float cx = BallX * side, cy = BallY * side, r = BallRadius * side;

    std::string svg = format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\">\n",
                             side, side, side, side);
    svg += "  <defs>\n";
    svg += "    <linearGradient id=\"sand\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
           "<stop offset=\"0\" stop-color=\"" + hexColour(sand * 1.08f) + "\"/>"
           "<stop offset=\"1\" stop-color=\"" + hexColour(sand * 0.9f) + "\"/></linearGradient>\n";
    svg += "    <linearGradient id=\"bevel\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
           "<stop offset=\"0.5\" stop-color=\"#ffffff\" stop-opacity=\"0.28\"/>"
           "<stop offset=\"0.5\" stop-color=\"#000000\" stop-opacity=\"0.22\"/></linearGradient>\n";
    svg += "    <radialGradient id=\"shadow\"><stop offset=\"0.3\" stop-color=\"#000000\" stop-opacity=\"0.5\"/>"
           "<stop offset=\"1\" stop-color=\"#000000\" stop-opacity=\"0\"/></radialGradient>\n";
    // The light falls from the upper left: the shade deepens away from the lit point, the glint sits where
    // the light is mirrored to the eye.
    svg += format("    <radialGradient id=\"shade\" gradientUnits=\"userSpaceOnUse\" cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\">",
                  cx + LightX * r, cy - LightY * r, 1.75 * r);
    svg += "<stop offset=\"0\" stop-color=\"#000000\" stop-opacity=\"0\"/>"
           "<stop offset=\"0.45\" stop-color=\"#000000\" stop-opacity=\"0.2\"/>"
           "<stop offset=\"0.8\" stop-color=\"#000000\" stop-opacity=\"0.55\"/>"
           "<stop offset=\"1\" stop-color=\"#000000\" stop-opacity=\"0.7\"/></radialGradient>\n";
    const float hl = std::sqrt(LightX * LightX + LightY * LightY + (LightZ + 1) * (LightZ + 1));
    svg += format("    <radialGradient id=\"glint\" gradientUnits=\"userSpaceOnUse\" cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\">",
                  cx + LightX / hl * r, cy - LightY / hl * r, 0.22 * r);
    svg += "<stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"0.7\"/>"
           "<stop offset=\"1\" stop-color=\"#ffffff\" stop-opacity=\"0\"/></radialGradient>\n";
    svg += format("    <clipPath id=\"ball\"><circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\"/></clipPath>\n", cx, cy, r);
    svg += "  </defs>\n";

    svg += format("  <rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" rx=\"%.2f\" fill=\"url(#sand)\" stroke=\"#78603c\" stroke-width=\"3\"/>\n",
                  inset, inset, width, width, corner);
    svg += format("  <rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" rx=\"%.2f\" fill=\"none\" stroke=\"url(#bevel)\" stroke-width=\"%.2f\"/>\n",
                  inset + bevel / 2, inset + bevel / 2, width - bevel, width - bevel, corner - bevel / 2, bevel);
    svg += format("  <ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\" fill=\"url(#shadow)\"/>\n",
                  cx + 0.1f * side, cy + 0.13f * side, 1.1f * r, 0.85f * r);
    // The ball: its white caps and panels underneath, the coloured panels over them, then the light.
    svg += "  <g clip-path=\"url(#ball)\">\n";
    svg += format("    <circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"", cx, cy, r) +
           hexColour(sampleWrapped(ball, ball.width * 0.5f, ball.height * CapHeight * 0.5f)) + "\"/>\n";
    for (int i = 0; i < BallPanels; ++i) {
        Rgb colour = sampleWrapped(ball, (i + 0.5f) / BallPanels * ball.width, ball.height * 0.5f);
        svg += "    <path fill=\"" + hexColour(colour) + "\" d=\"" + panelPath(i, side) + "\"/>\n";
    }
    svg += format("    <circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"url(#shade)\"/>\n", cx, cy, r);
    svg += format("    <circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"url(#glint)\"/>\n", cx, cy, r);
    svg += "  </g>\n</svg>\n";
    return svg;
}
