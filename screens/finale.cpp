// The final screen after the last level: three bobbing spheres, the closing words and the looping music.
#include "screens/finale.h"

#include <GL/gl.h>

#include <cmath>

#include "game/backdrop.h"
#include "game/input.h"
#include "game/state.h"
#include "platform/sound.h"
#include "render/backdrop.h"
#include "render/font.h"
#include "render/light.h"
#include "render/spheres.h"
#include "render/textures.h"

namespace {

constexpr float RowDepth = 7.0f;
constexpr int SphereCount = 3;

struct ClosingLine {
    int y;
    const char* text;
};

const ClosingLine ClosingText[] = {
    {475, "Well@done~@You@have@completed"},
    {400, "all@levels~@You@are@not@as"},
    {325, "stupid@as@I@first@thought~"},
    {250, "Dont@forget@to@tell@me@your"},
    {175, "opinion@about@mirvalde@so"},
    {100, "please@write@a@few@lines~"},
};
static_assert(sizeof(ClosingText) / sizeof(ClosingText[0]) == 6, "six closing lines");

void drawBobbingSpheres()
{
    // The backdrop's phases have just moved on; the spheres bob with this frame's new values.
    const float a = game.backdropAngle, p = game.backdropPhase;
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, textures[TexKugel9]);
    glTranslatef(0.0f, 0.0f, -RowDepth);
    for (int i = 0; i < SphereCount; ++i) {
        const float fi = static_cast<float>(i);
        const float bob = std::sin((fi + 1.0f) * p + (fi - 1.0f) * a);
        const float turn = 135.0f + 90.0f * fi;
        glTranslatef(0.0f, 0.0f, bob);
        glTranslatef(3.0f * fi - 3.0f, 0.0f, 0.0f);
        glRotatef(turn, 0.0f, 1.0f, 0.0f);
        glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
        drawSphere(MenuSphereRadius);
        // Back to the row's base, so the spheres never drift apart.
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
        glRotatef(turn, 0.0f, -1.0f, 0.0f);
        glTranslatef(3.0f - 3.0f * fi, 0.0f, 0.0f);
        glTranslatef(0.0f, 0.0f, -bob);
    }
}

}  // namespace

void drawFinale()
{
    drawBackdrop();
    advanceBackdrop();
    drawBobbingSpheres();

    printText(100, 550, "YOU@ARE@A@SUPERPLAYER~");
    printText(630, 560, "I");  // over the full stop: an exclamation mark
    for (const ClosingLine& line : ClosingText)
        printText(50, line.y, "%s", line.text);

    if (takeSpacePress()) {
        game.inTitle = true;
        setLightDiffuse(lightFull);
        game.mainView = true;
    }
    releaseSpaceLatch();

    // inputReady doubles as the music's once-flag: the first frame starts it, later frames leave it be.
    if (game.inputReady)
        playCue(Cue::FinalMusic);
    game.inputReady = false;
}
