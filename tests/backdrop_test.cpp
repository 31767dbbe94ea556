// The backdrop: its corner colours as seen in the picture, the same picture at 4:3 as it always was, the
// whole view covered at any other shape, its two phases and the state it leaves.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/backdrop.h"
#include "game/state.h"
#include "render/backdrop.h"
#include "support/support.h"

namespace {

// The view of the game's window; the test window is large enough for every other view below.
constexpr int Width = 640;
constexpr int Height = 480;
constexpr int WindowWidth = 1280;
constexpr int WindowHeight = 800;

using Colour = std::array<float, 3>;

// What the frame clears to and the game's perspective: 45 degrees, near 0.1 (single precision), far 100.
void setGameProjection(int width = Width, int height = Height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(width) / static_cast<double>(height), static_cast<double>(0.1f), 100.0);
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
        opened = openTestWindow(WindowWidth, WindowHeight, &why);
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

TEST_F(Backdrop, FirstFrameShowsTheFourCornerColoursAndTheDriftStepsThePhases)
{
    drawBackdrop();

    // At A = P = 0 the square is unrotated and its corners are, in drawing order:
    const Colour corners[4] = {{1.0f, 0.0f, 0.5f}, {0.5f, 1.0f, 0.0f}, {0.0f, 1.0f, 1.0f}, {1.0f, 0.5f, 1.0f}};
    expectPicture(corners, 0.0f, "first frame");
    // The centre lies on the diagonal from corner 2 to corner 4: their mean.
    expectPixel(Width / 2, Height / 2, {0.75f, 0.75f, 0.5f}, "first frame's centre");

    // The draw only draws; the drift is a step of its own.
    EXPECT_EQ(game.backdropAngle, 0.0f);
    EXPECT_EQ(game.backdropPhase, 0.0f);
    advanceBackdrop();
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
        EXPECT_EQ(game.backdropAngle, c[0]);
        EXPECT_EQ(game.backdropPhase, c[1]);
        // The steps are added in single precision, frame after frame.
        advanceBackdrop();
        EXPECT_EQ(game.backdropAngle, c[0] + 0.009f);
        EXPECT_EQ(game.backdropPhase, c[1] + 0.03f);
    }
}

TEST_F(Backdrop, LeavesLightingAndTexturingOnAndTheColourWhiteWhateverCameBefore)
{
    struct Before {
        bool lighting, texturing, depthTest;
        float colour[3];
    };
    const Before cases[] = {
        {false, false, true,  {1.0f, 0.0f, 0.0f}},
        {true,  false, false, {0.2f, 0.3f, 0.4f}},
        {false, true,  true,  {0.0f, 0.0f, 0.0f}},
        {true,  true,  false, {1.0f, 1.0f, 1.0f}},
    };
    for (const Before& b : cases) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        b.lighting ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
        b.texturing ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
        b.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        glColor3fv(b.colour);
        // Whatever matrix the caller had is discarded.
        glLoadIdentity();
        glTranslatef(3.0f, -2.0f, 7.0f);
        game.backdropAngle = 30.0f;

        drawBackdrop();

        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        // The depth test as it was, and no depth written: the screens draw the square before what is nearer.
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, b.depthTest);
        GLfloat depth = 0.0f;
        glReadPixels(Width / 2, Height / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        EXPECT_EQ(depth, 1.0f);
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

namespace {

// Samples of the 640 x 480 picture as the game has always drawn it, five rows of five pixels from the top
// row down, at x 2, 160, 320, 480, 637 and y 477, 360, 240, 120, 2: whatever lets the backdrop cover other
// shapes must leave this one alone.
struct PinnedPicture {
    float angle, phase;
    const char* rows[5];
};

const PinnedPicture FourThreePictures[] = {
    {0.0f, 0.0f, {
        "f181d7 cca6ca 9abfca 67d8ca 36f1ca",
        "f16ec4 d8a0ac acbfa5 7ad8a5 49f1a5",
        "f15cb1 d88d99 bfbf80 8dd880 5bf180",
        "f1499f d87a86 bfad6d a0d85a 6ef15a",
        "f1368c d86873 bf9a5a a6cc41 81f135",
    }},
    {45.0f, 0.0f, {
        "0249e2 1437bf 25259b 371478 490255",
        "0f56d4 2144b1 32328d 44216a 560f47",
        "1c63c6 2e51a3 40407f 522e5c 631c39",
        "0f56c6 2144a3 33327f 44215c 560f39",
        "0249c6 1437a3 25257f 37145c 490239",
    }},
    {17.0f, 9.5f, {
        "ab9ed7 a9a7c4 a6b1b2 a4bb9f a2c48d",
        "b598d2 bda5c4 bbafb1 b8b99f b6c28c",
        "b28cc6 c19cbc cfadb1 cdb69e cbc08c",
        "af80bb bd90b0 cca1a5 dab19a dfbe8b",
        "ab74b0 ba85a5 c9959a d7a68f e6b685",
    }},
    {300.0f, 1000.0f, {
        "09d3a4 19e160 29ee1b 1ff12a 02ed6d",
        "1dd296 2edf52 3eed0e 2bec37 0fe87a",
        "33d088 43de45 54eb00 37e745 1be388",
        "48cf7b 59dc37 60e60e 43e253 27de96",
        "5dcd6d 6eda29 6ce11c 50dd60 34d9a4",
    }},
};

}  // namespace

TEST_F(Backdrop, FourThreeViewShowsThePictureItAlwaysHad)
{
    const int xs[5] = {2, 160, 320, 480, 637};
    const int ys[5] = {477, 360, 240, 120, 2};
    for (const PinnedPicture& pin : FourThreePictures) {
        SCOPED_TRACE(testing::Message() << "A " << pin.angle << ", P " << pin.phase);
        game.backdropAngle = pin.angle;
        game.backdropPhase = pin.phase;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawBackdrop();
        for (int row = 0; row < 5; ++row) {
            const char* text = pin.rows[row];
            for (int column = 0; column < 5; ++column) {
                unsigned r = 0, g = 0, b = 0;
                ASSERT_EQ(std::sscanf(text + column * 7, "%2x%2x%2x", &r, &g, &b), 3);
                const Rgb got = readPixel(xs[column], ys[row]);
                const std::string where = "pixel (" + std::to_string(xs[column]) + ", " + std::to_string(ys[row]) + ")";
                EXPECT_NEAR(got.r, r, 2) << where << " red";
                EXPECT_NEAR(got.g, g, 2) << where << " green";
                EXPECT_NEAR(got.b, b, 2) << where << " blue";
            }
        }
    }
}

namespace {

// The darkest the backdrop can be: every corner colour has one component of at least 0.5, so every
// blend of them adds up to half of white or more. The frame clears to black.
bool looksLikeBackdrop(const uint8_t* rgb)
{
    return rgb[0] + rgb[1] + rgb[2] >= 120;
}

// The pixels of a view's outermost rows and columns that the backdrop left black.
int blackEdgePixels(int width, int height)
{
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3), column(static_cast<size_t>(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    int black = 0;
    for (int y : {0, height - 1}) {
        glReadPixels(0, y, width, 1, GL_RGB, GL_UNSIGNED_BYTE, row.data());
        for (int x = 0; x < width; ++x)
            black += !looksLikeBackdrop(&row[static_cast<size_t>(x) * 3]);
    }
    for (int x : {0, width - 1}) {
        glReadPixels(x, 0, 1, height, GL_RGB, GL_UNSIGNED_BYTE, column.data());
        for (int y = 0; y < height; ++y)
            black += !looksLikeBackdrop(&column[static_cast<size_t>(y) * 3]);
    }
    return black;
}

}  // namespace

TEST_F(Backdrop, CoversTheWholeViewAtAnyShape)
{
    const struct { int width, height; } views[] = {
        {640, 480},    // the window
        {800, 600},    // full screen
        {1000, 700},   // a window made wider by hand
        {1280, 720},   // 16:9, a maximised window on a wide screen
        {1280, 540},   // 21:9
        {1200, 400},   // 3:1, a strip along the top of a screen
        {480, 800},    // tall
        {200, 800},    // a narrow column
    };
    // Unturned, a corner of the square pointing into a side of the view, and turned part way.
    const float angles[] = {0.0f, 45.0f, 17.0f, 300.0f};
    for (const auto& view : views) {
        for (float angle : angles) {
            SCOPED_TRACE(testing::Message() << view.width << " x " << view.height << ", A " << angle);
            setGameProjection(view.width, view.height);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            game.backdropAngle = angle;
            game.backdropPhase = 0.0f;
            drawBackdrop();
            EXPECT_EQ(blackEdgePixels(view.width, view.height), 0);
        }
        // The square stays centred on the view: at A = P = 0 the centre is the mean of corners 2 and 4.
        setGameProjection(view.width, view.height);
        game.backdropAngle = 0.0f;
        drawBackdrop();
        expectPixel(view.width / 2, view.height / 2, {0.75f, 0.75f, 0.5f},
                    std::to_string(view.width) + " x " + std::to_string(view.height) + " centre");
    }
}

// The board spares the backdrop a rectangle that its cells cover: everywhere else the picture is the very
// same, drawn with the frame's one step of the phases, and the scissor test is off again afterwards.
TEST_F(Backdrop, AroundASparedRectangleThePictureIsTheSameAndTheRectangleIsLeftAlone)
{
    const WindowRect spared[] = {
        {200, 150, 240, 180},   // inside the view
        {0, 0, 100, Height},    // along the left edge, the view's whole height
        {500, 300, 400, 400},   // reaching out past the view's top right corner
        {-50, 100, 300, 1},     // from left of the view, one pixel tall
        {300, 200, 0, 50},      // empty: the whole square
    };
    game.backdropAngle = 17.0f;
    game.backdropPhase = 5.0f;
    drawBackdrop();
    const float angleAfter = game.backdropAngle, phaseAfter = game.backdropPhase;
    const std::vector<uint8_t> whole = readFrame(Width, Height);
    for (const WindowRect& r : spared) {
        SCOPED_TRACE(testing::Message() << "spared " << r.x << ", " << r.y << ", " << r.width << " x " << r.height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        game.backdropAngle = 17.0f;
        game.backdropPhase = 5.0f;
        drawBackdropAround(r);
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        EXPECT_EQ(game.backdropAngle, angleAfter);
        EXPECT_EQ(game.backdropPhase, phaseAfter);
        const std::vector<uint8_t> got = readFrame(Width, Height);
        int wrongOutside = 0, drawnInside = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const size_t i = (static_cast<size_t>(y) * Width + static_cast<size_t>(x)) * 3;
                const bool inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                if (inside)
                    drawnInside += got[i] != 0 || got[i + 1] != 0 || got[i + 2] != 0;
                else
                    wrongOutside += got[i] != whole[i] || got[i + 1] != whole[i + 1] || got[i + 2] != whole[i + 2];
            }
        EXPECT_EQ(wrongOutside, 0);
        EXPECT_EQ(drawnInside, 0);
    }
}
