// The backdrop: its corner colours as seen in the picture, its two phases and the state it leaves.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <string>

#include "game/state.h"
#include "render/backdrop.h"
#include "support/support.h"

namespace {

constexpr int Width = 640;
constexpr int Height = 480;

using Colour = std::array<float, 3>;

// What the frame clears to and the game's perspective: 45 degrees, near 0.1 (single precision), far 100.
void setGameProjection()
{
    glViewport(0, 0, Width, Height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(Width) / static_cast<double>(Height), static_cast<double>(0.1f), 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
}

// The square's own coordinates of the centre of pixel (px, py), with the square turned by angle degrees.
void squarePoint(int px, int py, float angle, float* x, float* y)
{
    const double halfHeight = 40.0 * std::tan(22.5 * M_PI / 180.0);
    const double halfWidth = halfHeight * Width / Height;
    const double ex = ((px + 0.5) / Width * 2.0 - 1.0) * halfWidth;
    const double ey = ((py + 0.5) / Height * 2.0 - 1.0) * halfHeight;
    const double a = angle * M_PI / 180.0;
    *x = static_cast<float>(ex * std::cos(a) + ey * std::sin(a));
    *y = static_cast<float>(-ex * std::sin(a) + ey * std::cos(a));
}

Colour clamped(Colour c)
{
    for (float& v : c)
        v = std::fmin(1.0f, std::fmax(0.0f, v));
    return c;
}

// The colour smooth shading gives at (x, y) of the square with the corners c[0..3] in drawing order.
// The corner colours are clamped to 0..1 first, then interpolated. Mesa draws the quad as the triangles
// (1, 2, 4) and (2, 3, 4), each interpolated linearly: on the shared diagonal from corner 2 to corner 4,
// through the centre, the colour is the mean of those two corners.
Colour shaded(const Colour corners[4], float x, float y)
{
    Colour c[4];
    for (int i = 0; i < 4; ++i)
        c[i] = clamped(corners[i]);
    const float u = (x + 28.0f) / 56.0f;
    const float v = (y + 28.0f) / 56.0f;
    Colour out;
    for (int i = 0; i < 3; ++i) {
        if (u + v <= 1.0f)
            out[i] = c[0][i] + u * (c[1][i] - c[0][i]) + v * (c[3][i] - c[0][i]);
        else
            out[i] = c[2][i] + (1.0f - u) * (c[3][i] - c[2][i]) + (1.0f - v) * (c[1][i] - c[2][i]);
    }
    return out;
}

// The four corner colours at the phases (a, p), worked out in double precision.
void cornerColours(double a, double p, Colour c[4])
{
    const auto f = [](double v) { return static_cast<float>(v); };
    c[0] = {f(std::cos(0.05 * a)), f(std::sin(0.04 * p)), f(1.0 - 0.5 * std::cos(p / 17.0))};
    c[1] = {f(1.0 - 0.5 * std::cos(3.0 * p / 19.0)), f(std::cos(0.04 * a)), f(std::sin(0.05 * p))};
    c[2] = {f(std::sin(0.05 * p)), f(std::cos(0.04 * a)), f(1.0 - 0.5 * std::sin(a / 17.0))};
    c[3] = {f(std::cos(0.05 * a)), f(1.0 - 0.5 * std::cos(p / 17.0)), f(std::cos(0.04 * p))};
}

void expectPixel(int px, int py, const Colour& want, const std::string& what)
{
    const Rgb got = readPixel(px, py);
    EXPECT_NEAR(got.r, want[0] * 255.0f, 2.5f) << what << " red";
    EXPECT_NEAR(got.g, want[1] * 255.0f, 2.5f) << what << " green";
    EXPECT_NEAR(got.b, want[2] * 255.0f, 2.5f) << what << " blue";
}

// The view's centre and four points just inside its corners, against the shaded square.
void expectPicture(const Colour corners[4], float angle, const std::string& what)
{
    const int points[5][2] = {{Width / 2, Height / 2}, {4, 4}, {Width - 5, 4}, {Width - 5, Height - 5}, {4, Height - 5}};
    for (const auto& pt : points) {
        float x, y;
        squarePoint(pt[0], pt[1], angle, &x, &y);
        expectPixel(pt[0], pt[1], shaded(corners, x, y),
                    what + " at pixel (" + std::to_string(pt[0]) + ", " + std::to_string(pt[1]) + ")");
    }
}

class Backdrop : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string why;
        opened = openTestWindow(Width, Height, &why);
        reason = why;
    }
    // The window stays open until the process ends: closing it unloads the GL driver, and the leak checker
    // could then no longer tell the driver's own allocations from ours.

    void SetUp() override
    {
        ASSERT_TRUE(opened) << "no GL context: " << reason;
        game = GameState();
        setGameProjection();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    static bool opened;
    static std::string reason;
};

bool Backdrop::opened = false;
std::string Backdrop::reason;

}  // namespace

TEST_F(Backdrop, FirstCallShowsTheFourCornerColoursAndAdvancesThePhases)
{
    drawBackdrop();

    // At A = P = 0 the square is unrotated and its corners are, in drawing order:
    const Colour corners[4] = {{1.0f, 0.0f, 0.5f}, {0.5f, 1.0f, 0.0f}, {0.0f, 1.0f, 1.0f}, {1.0f, 0.5f, 1.0f}};
    expectPicture(corners, 0.0f, "first frame");
    // The centre lies on the diagonal from corner 2 to corner 4: their mean.
    expectPixel(Width / 2, Height / 2, {0.75f, 0.75f, 0.5f}, "first frame's centre");

    EXPECT_EQ(game.backdropAngle, 0.009f);
    EXPECT_EQ(game.backdropPhase, 0.03f);
}

TEST_F(Backdrop, ColoursDriftWithThePhasesAndTheSquareTurnsWithTheAngle)
{
    // In range everywhere; a turn of 45 degrees (the square's corners hide the view's); clamped corners.
    const float cases[][2] = {{17.0f, 9.5f}, {45.0f, 0.0f}, {300.0f, 1000.0f}};
    for (const auto& c : cases) {
        game.backdropAngle = c[0];
        game.backdropPhase = c[1];
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawBackdrop();
        Colour corners[4];
        cornerColours(c[0], c[1], corners);
        expectPicture(corners, c[0], "A " + std::to_string(c[0]) + ", P " + std::to_string(c[1]));
        // The steps are added in single precision, frame after frame.
        EXPECT_EQ(game.backdropAngle, c[0] + 0.009f);
        EXPECT_EQ(game.backdropPhase, c[1] + 0.03f);
    }
}

TEST_F(Backdrop, LeavesLightingAndTexturingOnAndTheColourWhiteWhateverCameBefore)
{
    struct Before {
        bool lighting, texturing;
        float colour[3];
    };
    const Before cases[] = {
        {false, false, {1.0f, 0.0f, 0.0f}},
        {true,  false, {0.2f, 0.3f, 0.4f}},
        {false, true,  {0.0f, 0.0f, 0.0f}},
        {true,  true,  {1.0f, 1.0f, 1.0f}},
    };
    for (const Before& b : cases) {
        b.lighting ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
        b.texturing ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
        glColor3fv(b.colour);
        // Whatever matrix the caller had is discarded.
        glLoadIdentity();
        glTranslatef(3.0f, -2.0f, 7.0f);
        game.backdropAngle = 30.0f;

        drawBackdrop();

        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        float colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        for (float v : colour)
            EXPECT_EQ(v, 1.0f);

        float got[16], want[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, got);
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, -40.0f);
        glRotatef(30.0f, 0.0f, 0.0f, 1.0f);
        glGetFloatv(GL_MODELVIEW_MATRIX, want);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(got[i], want[i], 1e-5f) << "matrix element " << i;
    }
}
