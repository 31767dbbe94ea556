// The scene: the loaders in their order, the fixed rendering state and the light; the lists released in turn.
#include "shell/scene.h"

#include <GL/gl.h>

#include "game/levels.h"
#include "game/state.h"
#include "platform/clock.h"
#include "render/blocks.h"
#include "render/glyphs.h"
#include "render/spheres.h"
#include "render/textcache.h"
#include "render/textures.h"

bool startScene()
{
    game.level = 0;
    if (!loadTextures())
        return false;
    buildFont();
    buildBlockLists();
    buildFaceLists(false);
    buildTextCache();
    loadLevel();

    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);

    if (!buildSphereLists())
        return false;

    glDepthFunc(GL_LEQUAL);
    // On from the start, so that whatever screen is drawn first sees the frames that follow it: the text
    // printer and the exit sign switch it off only while they draw.
    glEnable(GL_DEPTH_TEST);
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

void releaseScene()
{
    deleteFont();
    deleteBlockLists();
    deleteFaceLists();
    deleteTextCache();
    deleteSphereLists();
}
