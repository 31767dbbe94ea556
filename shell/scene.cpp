// One-time scene setup: the loaders in their order, the fixed rendering state, the light, the sphere quadric.
#include "shell/scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "game/levels.h"
#include "game/state.h"
#include "render/blocks.h"
#include "render/font.h"
#include "render/spheres.h"
#include "render/textcache.h"
#include "render/textures.h"
#include "shell/clock.h"

GLUquadric* quadric = nullptr;

bool initScene()
{
    game.level = 0;
    if (!loadTextures())
        return false;
    buildFont();
    buildBlockLists();
    buildTextCache();
    loadLevel();

    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);

    // GLU keeps the quadric outside the context, so a second window of the same run reuses it.
    if (!quadric)
        quadric = gluNewQuadric();
    if (!quadric)
        return false;
    gluQuadricNormals(quadric, GLU_SMOOTH);
    gluQuadricTexture(quadric, GL_TRUE);
    buildSphereLists();

    glDepthFunc(GL_LEQUAL);
    // Additive blending for the text printer and the exit sign, which switch blending on themselves.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_TEXTURE_2D);

    // Given under the identity model-view, the light sits at the eye and moves with it for the whole run.
    glLightfv(GL_LIGHT1, GL_DIFFUSE, lightFull);
    glLightfv(GL_LIGHT1, GL_POSITION, lightPosition);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);

    game.actionTime = clockNow();
    return true;
}
