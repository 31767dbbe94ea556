// The backdrop: one large square of drifting corner colours, turning slowly behind the screens.
#include "render/backdrop.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "game/state.h"

namespace {

// The colour functions' factors, kept in single precision so the drift matches frame for frame.
constexpr float Slow = 0.05f;
constexpr float Slower = 0.04f;
constexpr float Seventeenth = 0.05882353f;   // 1 / 17
constexpr float ThreeNineteenths = 0.15789473f;  // 3 / 19

constexpr float HalfSide = 28.0f;    // fills a 4:3 view at depth 40 at every angle
constexpr float Depth = -40.0f;      // behind everything the screens draw
constexpr float MostGrowth = 64.0f;  // enough for a view some 100 times wider than tall

// How much the square must grow to fill the view at every angle: the view's half-diagonal at the
// square's depth, from the projection, against the square's half-side. A 4:3 view and every view taller
// than that keep the square as it is; a wider one stretches it about its centre just enough that no
// corner of the view shows the black behind it.
float squareGrowth()
{
    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // A perspective's first two diagonal elements are the depth's ratios to the half-width and half-height.
    const float halfWidth = -Depth / projection[0];
    const float halfHeight = -Depth / projection[5];
    const float growth = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight) / HalfSide;
    if (!(growth < MostGrowth))  // a zero on the diagonal gives no size at all
        return MostGrowth;
    return growth > 1.0f ? growth : 1.0f;
}

// Whether the depth test was on when the square began.
bool depthTested = false;

// The square's size and corner colours for this frame, with the matrix and state set: every pass of a frame draws the very same square, so the pipeline interpolates its colours alike wherever
// a pass is let through.
struct Square {
    float half;
    float colours[4][3];
};

Square startSquare()
{
    const float a = game.backdropAngle;
    const float p = game.backdropPhase;
    // Components below 0 are clamped by the pipeline; smooth shading blends the corners.
    const Square s = {HalfSide * squareGrowth(),
                      {{std::cos(Slow * a), std::sin(Slower * p), 1.0f - 0.5f * std::cos(p * Seventeenth)},
                       {1.0f - 0.5f * std::cos(ThreeNineteenths * p), std::cos(Slower * a), std::sin(Slow * p)},
                       {std::sin(Slow * p), std::cos(Slower * a), 1.0f - 0.5f * std::sin(a * Seventeenth)},
                       {std::cos(Slow * a), 1.0f - 0.5f * std::cos(p * Seventeenth), std::cos(Slower * p)}}};

    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // Behind everything, and drawn before what lies in front of it: the depth test would only cost each of
    // its fragments a read and a write of the depth buffer. It is put back as it was at the end.
    depthTested = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    glDisable(GL_DEPTH_TEST);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, Depth);
    glRotatef(a, 0.0f, 0.0f, 1.0f);
    return s;
}

void emitSquare(const Square& s)
{
    const float corners[4][2] = {{-s.half, -s.half}, {s.half, -s.half}, {s.half, s.half}, {-s.half, s.half}};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glColor3fv(s.colours[i]);
        glVertex3f(corners[i][0], corners[i][1], 0.0f);
    }
    glEnd();
}

void endSquare()
{
    if (depthTested)
        glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glColor3f(1.0f, 1.0f, 1.0f);
}

}  // namespace

void drawBackdrop()
{
    emitSquare(startSquare());
    endSquare();
}

void drawBackdropAround(const WindowRect& spared)
{
    int view[4];
    glGetIntegerv(GL_VIEWPORT, view);
    const int left = std::max(spared.x, view[0]);
    const int bottom = std::max(spared.y, view[1]);
    const int right = std::min(spared.x + spared.width, view[0] + view[2]);
    const int top = std::min(spared.y + spared.height, view[1] + view[3]);
    if (left >= right || bottom >= top) {
        drawBackdrop();
        return;
    }
    // The view less the spared rectangle: the bands below and above it, and those left and right of it.
    // The scissor test drops the fragments outside a band before they are ever shaded.
    const WindowRect bands[] = {
        {view[0], view[1], view[2], bottom - view[1]},
        {view[0], top, view[2], view[1] + view[3] - top},
        {view[0], bottom, left - view[0], top - bottom},
        {right, bottom, view[0] + view[2] - right, top - bottom},
    };
    const Square s = startSquare();
    glEnable(GL_SCISSOR_TEST);
    for (const WindowRect& band : bands) {
        if (band.width <= 0 || band.height <= 0)
            continue;
        glScissor(band.x, band.y, band.width, band.height);
        emitSquare(s);
    }
    glDisable(GL_SCISSOR_TEST);
    endSquare();
}
