// The exit sign (Exit.bmp): green neon "EXIT" in a frame. The game adds it onto the floor, so black
// leaves the floor untouched and every lit stroke brightens whatever lies beneath.
#include <algorithm>
#include <cmath>

#include "tools/assets/assets.h"
#include "tools/assets/glyphs.h"
#include "tools/assets/noise.h"
#include "tools/assets/paint.h"

namespace {

// Three box blurs of the given radius, close to a Gaussian; edges count as empty.
std::vector<float> blur(const std::vector<float>& in, int side, int radius)
{
    std::vector<float> a = in, b(in.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int dir = 0; dir < 2; ++dir) {
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    float sum = 0;
                    for (int k = -radius; k <= radius; ++k) {
                        int sx = dir == 0 ? x + k : x, sy = dir == 0 ? y : y + k;
                        if (sx >= 0 && sy >= 0 && sx < side && sy < side) sum += a[sy * side + sx];
                    }
                    b[y * side + x] = sum / (2 * radius + 1);
                }
            std::swap(a, b);
        }
    }
    return a;
}

}  // namespace

bool drawExitSign(Picture* out, std::string* why)
{
    const int side = TextureSide;
    std::vector<float> strokes(side * side, 0.0f);
    // The word, as large as the frame allows; the picture's top is the sign's far (upper) edge.
    int baseline = 0;
    Coverage word = renderLine("EXIT", 84, &baseline);
    if (word.width == 0) {
        *why = "the font cannot draw the exit sign";
        return false;
    }
    int inkLeft = word.width, inkRight = 0, inkTop = word.height, inkBottom = 0;
    for (int y = 0; y < word.height; ++y)
        for (int x = 0; x < word.width; ++x)
            if (coverageAt(word, x, y) > 0.05f) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
    const int ox = (side - (inkRight - inkLeft + 1)) / 2 - inkLeft;
    const int oy = (side - (inkBottom - inkTop + 1)) / 2 - inkTop;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float letter = coverageAt(word, x - ox, y - oy);
            // A rounded frame of neon tube.
            const float inset = 22, corner = 30, tube = 5;
            float qx = std::max(std::fabs(fx - side / 2.0f) - (side / 2.0f - inset - corner), 0.0f);
            float qy = std::max(std::fabs(fy - side / 2.0f) - (side / 2.0f - inset - corner), 0.0f);
            float frameD = std::fabs(std::sqrt(qx * qx + qy * qy) - corner);
            float frame = smoothStep(tube + 1, tube - 1, frameD);
            strokes[y * side + x] = std::max(letter, frame);
        }
    std::vector<float> halo = blur(strokes, side, 6);
    const Rgb core = rgb8(150, 255, 190), tubeColour = rgb8(30, 255, 110), glow = rgb8(0, 200, 90);
    *out = makePicture(side, side, {0, 0, 0});
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float s = strokes[y * side + x], h = halo[y * side + x];
            // Hot white-green centre of each stroke, saturated green at its edges, a soft glow around.
            Rgb c = glow * std::min(1.0f, 1.6f * h);
            c = mix(c, tubeColour, s);
            c = mix(c, core, smoothStep(0.6f, 1.0f, s) * smoothStep(0.3f, 0.8f, h));
            pixelAt(*out, x, y) = c;
        }
    return true;
}
