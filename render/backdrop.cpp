// The backdrop: one large square of drifting corner colours, turning slowly behind the screens.
#include "render/backdrop.h"

#include <GL/gl.h>

#include <cmath>

#include "game/state.h"

namespace {

// The colour functions' factors, kept in single precision so the drift matches frame for frame.
constexpr float Slow = 0.05f;
constexpr float Slower = 0.04f;
constexpr float Seventeenth = 0.05882353f;   // 1 / 17
constexpr float ThreeNineteenths = 0.15789473f;  // 3 / 19

constexpr float AngleStep = 0.009f;  // degrees per drawn frame: a full turn takes some 40,000 frames
constexpr float PhaseStep = 0.03f;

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

}  // namespace

void drawBackdrop()
{
    const float a = game.backdropAngle;
    const float p = game.backdropPhase;
    const float half = HalfSide * squareGrowth();

    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, Depth);
    glRotatef(a, 0.0f, 0.0f, 1.0f);

    // Components below 0 are clamped by the pipeline; smooth shading blends the corners.
    glBegin(GL_QUADS);
    glColor3f(std::cos(Slow * a), std::sin(Slower * p), 1.0f - 0.5f * std::cos(p * Seventeenth));
    glVertex3f(-half, -half, 0.0f);
    glColor3f(1.0f - 0.5f * std::cos(ThreeNineteenths * p), std::cos(Slower * a), std::sin(Slow * p));
    glVertex3f(half, -half, 0.0f);
    glColor3f(std::sin(Slow * p), std::cos(Slower * a), 1.0f - 0.5f * std::sin(a * Seventeenth));
    glVertex3f(half, half, 0.0f);
    glColor3f(std::cos(Slow * a), 1.0f - 0.5f * std::cos(p * Seventeenth), std::cos(Slower * p));
    glVertex3f(-half, half, 0.0f);
    glEnd();

    // A fixed step per frame, not per unit of time: faster machines drift faster.
    game.backdropAngle = a + AngleStep;
    game.backdropPhase = p + PhaseStep;

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glColor3f(1.0f, 1.0f, 1.0f);
}
