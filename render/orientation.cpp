// The ball's orientation on the modelview matrix: the fixed turn of its codes, then the running roll.
#include "render/orientation.h"

#include <GL/gl.h>

#include "game/orientation.h"
#include "game/state.h"

namespace {

void rotate(const Rotation& r)
{
    glRotatef(r.angle, r.x, r.y, r.z);
}

}  // namespace

void applyOrientation()
{
    Rotation fixed[2];
    const int count = fixedOrientation(game.axisX, game.axisY, fixed);
    for (int i = 0; i < count; ++i)
        rotate(fixed[i]);
    // Both rolls are always issued; outside a move rollAngle is 0 and they turn nothing.
    // The own axis named by axisZ lies along world -z, the one named by axisX along world +x.
    rotate(axisOf(game.axisZ, static_cast<float>(game.moveDX) * game.rollAngle));
    rotate(axisOf(game.axisX, static_cast<float>(game.moveDZ) * game.rollAngle));
}
