// The hint's mark: flat quads in one bright colour above the board's blocks, seen through the board's camera.
#include "render/hint.h"

#include <GL/gl.h>

#include "game/camera.h"

namespace {

constexpr float MarkColour[3] = {1.0f, 0.82f, 0.1f};
constexpr float FloorLift = 0.03f;   // over the floor top, so that the frame is not lost in it
constexpr float StoneTop = 1.03f;    // over a stone's top
constexpr float FrameOuter = 0.46f;  // half widths of the frame on the floor
constexpr float FrameInner = 0.34f;

// A quad at height y in board space, its corners given along the board's axes.
void flatQuad(float x0, float z0, float x1, float z1, float y)
{
    glVertex3f(x0, y, z0);
    glVertex3f(x0, y, z1);
    glVertex3f(x1, y, z1);
    glVertex3f(x1, y, z0);
}

// The ring of four bars around the centre (cx, cz).
void drawFrame(float cx, float cz)
{
    glBegin(GL_QUADS);
    flatQuad(cx - FrameOuter, cz - FrameOuter, cx + FrameOuter, cz - FrameInner, FloorLift);
    flatQuad(cx - FrameOuter, cz + FrameInner, cx + FrameOuter, cz + FrameOuter, FloorLift);
    flatQuad(cx - FrameOuter, cz - FrameInner, cx - FrameInner, cz + FrameInner, FloorLift);
    flatQuad(cx + FrameInner, cz - FrameInner, cx + FrameOuter, cz + FrameInner, FloorLift);
    glEnd();
}

// An arrow across the top of the stone centred at (cx, cz), pointing along (dx, dz): a shaft and a head.
void drawArrow(float cx, float cz, float dx, float dz)
{
    // Along the push (a) and across it (b), in board space.
    auto at = [&](float a, float b) { glVertex3f(cx + a * dx - b * dz, StoneTop, cz + a * dz + b * dx); };
    glBegin(GL_QUADS);
    at(-0.40f, -0.09f);
    at(-0.40f, 0.09f);
    at(0.05f, 0.09f);
    at(0.05f, -0.09f);
    glEnd();
    glBegin(GL_TRIANGLES);
    at(0.05f, -0.28f);
    at(0.05f, 0.28f);
    at(0.44f, 0.0f);
    glEnd();
}

}  // namespace

void drawHintMark(int32_t x, int32_t z, int32_t dx, int32_t dz)
{
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColor3fv(MarkColour);
    drawFrame(centreX(static_cast<float>(x)), centreZ(static_cast<float>(z)));
    if (dx != 0 || dz != 0)
        drawArrow(centreX(static_cast<float>(x + dx)), centreZ(static_cast<float>(z + dz)),
                  static_cast<float>(dx), static_cast<float>(dz));
    glPopAttrib();
}
