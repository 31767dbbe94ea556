// The title spheres (Kugel1-8), which spell the selected menu entry, and the final screen's gold sphere.
#include <algorithm>
#include <cmath>

#include "tools/assets/assets.h"
#include "tools/assets/carousel.h"
#include "tools/assets/glyphs.h"
#include "tools/assets/noise.h"
#include "tools/assets/paint.h"

namespace {

constexpr int SphereWidth = 512, SphereHeight = 256;
constexpr int Samples = 2;            // per side of each texel, for smooth letter and badge edges
constexpr float BadgeRadius = 0.66f;  // the letter's disc, in sphere radii seen face on
constexpr float LetterHeight = 0.86f; // cap height of a letter, in sphere radii

// One colour per sphere, a rainbow along the row.
const Rgb SphereColours[8] = {
    rgb8(200, 36, 48), rgb8(232, 110, 24), rgb8(226, 180, 20), rgb8(40, 150, 64),
    rgb8(20, 140, 150), rgb8(30, 80, 190), rgb8(90, 50, 170), rgb8(170, 40, 130),
};

// The point of the unit sphere at texture (s, t), in GLU's sphere frame.
void spherePoint(double s, double t, double* x, double* y, double* z)
{
    const double pi = 3.14159265358979323846;
    double theta = (1.0 - s) * 2.0 * pi, phi = (1.0 - t) * pi;
    *x = std::sin(phi) * std::sin(theta);
    *y = std::sin(phi) * std::cos(theta);
    *z = std::cos(phi);
}

struct Letter {
    GlyphImage glyph;
    bool blank = true;
    float scale = 1;  // glyph pixels per sphere radius
};

}  // namespace

bool drawTitleSphere(int i, Picture* out, std::string* why)
{
    // The letters as large glyphs; they are projected onto the sphere along the viewing direction so that
    // they look flat and upright from the eye, however the texture stretches them.
    Letter letters[4];
    GlyphImage capital;
    renderGlyph('H', 240, 1.0f, &capital);
    for (int m = 0; m < 4; ++m) {
        char ch = CarouselWords[m][i];
        if (ch == ' ') continue;
        if (!renderGlyph(static_cast<unsigned char>(ch), 240, 1.0f, &letters[m].glyph)) {
            *why = std::string("the font has no letter ") + ch;
            return false;
        }
        letters[m].blank = false;
        letters[m].scale = capital.top / LetterHeight;
    }
    double facing[4][3];
    for (int m = 0; m < 4; ++m)
        facingDirection(90.0f * m, i, &facing[m][0], &facing[m][1], &facing[m][2]);

    const Rgb base = SphereColours[i];
    const Rgb badge = rgb8(250, 246, 232), ink = rgb8(16, 20, 40), rim = rgb8(212, 170, 60);
    *out = makePicture(SphereWidth, SphereHeight, {0, 0, 0});
    for (int y = 0; y < SphereHeight; ++y)
        for (int x = 0; x < SphereWidth; ++x) {
            Rgb sum = {0, 0, 0};
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    double s = (x + (sx + 0.5) / Samples) / SphereWidth;
                    double t = 1.0 - (y + (sy + 0.5) / Samples) / SphereHeight;  // picture row 0 is t = 1
                    double px, py, pz;
                    spherePoint(s, t, &px, &py, &pz);
                    // The ball's own finish: its colour, darker towards the poles, with thin gold rings there.
                    float lat = static_cast<float>(std::fabs(pz));
                    Rgb c = base * (1.0f - 0.25f * lat * lat);
                    float ringD = std::fabs(lat - 0.9f);
                    c = mix(c, rim, smoothStep(0.03f, 0.015f, ringD));
                    for (int m = 0; m < 4; ++m) {
                        const double* f = facing[m];
                        double front = px * f[0] + py * f[1];
                        if (front <= 0.2) continue;
                        // Seen from the eye: right is z x f, up is the pole axis.
                        double sxv = px * -f[1] + py * f[0], syv = pz;
                        double r = std::sqrt(sxv * sxv + syv * syv);
                        if (letters[m].blank) continue;
                        float badgeEdge = static_cast<float>(BadgeRadius - r);
                        float inBadge = smoothStep(-0.01f, 0.01f, badgeEdge);
                        float onRim = smoothStep(0.045f, 0.025f, std::fabs(badgeEdge - 0.02f));
                        Rgb face = mix(c, badge, inBadge);
                        face = mix(face, rim, onRim);
                        const GlyphImage& g = letters[m].glyph;
                        // Glyph pixel under this point: the glyph's ink box centred on the badge.
                        float gx = static_cast<float>(sxv * letters[m].scale) + g.ink.width * 0.5f;
                        float gy = static_cast<float>(-syv * letters[m].scale) + g.ink.height * 0.5f;
                        float cover = sampleCoverage(g.ink, gx, gy) * inBadge;
                        c = mix(face, ink, cover);
                    }
                    sum = sum + c;
                }
            pixelAt(*out, x, y) = sum * (1.0f / (Samples * Samples));
        }
    return true;
}

Picture drawFinaleSphere()
{
    // Gold, with scattered five-pointed stars in deep red and white sparkles.
    Picture p = makePicture(SphereWidth, SphereHeight, {0, 0, 0});
    Rng rng = makeRng(301);
    struct Star {
        double x, y, z, size;
        bool red;
    };
    std::vector<Star> stars;
    for (int k = 0; k < 40; ++k) {
        double s = randomUnit(rng), t = 0.1 + 0.8 * randomUnit(rng);
        Star st;
        spherePoint(s, t, &st.x, &st.y, &st.z);
        st.size = randomRange(rng, 0.12f, 0.22f);
        st.red = randomUnit(rng) < 0.5f;
        stars.push_back(st);
    }
    for (int y = 0; y < SphereHeight; ++y)
        for (int x = 0; x < SphereWidth; ++x) {
            double s = (x + 0.5) / SphereWidth, t = 1.0 - (y + 0.5) / SphereHeight;
            double px, py, pz;
            spherePoint(s, t, &px, &py, &pz);
            float n = fbm(static_cast<float>(s), static_cast<float>(t), 8, 4, 302);
            // Polished gold: bright and dark bands like reflections, strong enough to read through the
            // scene's light, which takes a fifth of every colour away.
            float band = 0.5f + 0.5f * static_cast<float>(std::sin(pz * 7.0 + 0.8 * std::sin(px * 3.0)));
            band = band * band * (3 - 2 * band);
            Rgb c = mix(rgb8(214, 130, 8), rgb8(255, 250, 170), 0.25f * n + 0.75f * band);
            for (const Star& st : stars) {
                double dot = px * st.x + py * st.y + pz * st.z;
                if (dot < 0.8) continue;
                // Local tangent frame at the star's centre: project the point into it.
                double ux = -st.y, uy = st.x, ul = std::sqrt(ux * ux + uy * uy) + 1e-9;
                ux /= ul;
                uy /= ul;
                double vx = -st.z * uy, vy = st.z * ux, vz = st.x * uy - st.y * ux;
                double a = px * ux + py * uy, b = px * vx + py * vy + pz * vz;
                double r = std::sqrt(a * a + b * b) / st.size, ang = std::atan2(b, a);
                // A five-pointed star: the radius swings between inner and outer points.
                double k = std::fmod(ang * 5.0 / (2 * 3.14159265358979) + 100.25, 1.0);
                double edge = 0.32 + 0.68 * std::fabs(2 * k - 1);
                float inside = smoothStep(0.04f, -0.04f, static_cast<float>(r - edge));
                c = mix(c, st.red ? rgb8(200, 30, 40) : rgb8(255, 255, 240), inside);
            }
            if (hashUnit(x, y, 303) > 0.996f) c = rgb8(255, 255, 255);
            pixelAt(p, x, y) = c;
        }
    return p;
}
