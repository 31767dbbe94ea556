// The title carousel: eight spheres turning a quarter turn per menu step, the pages, the way into the game.
#include "screens/title.h"

#include <GL/gl.h>

#include "game/backdrop.h"
#include "game/input.h"
#include "game/levels.h"
#include "game/passwords.h"
#include "game/screen.h"
#include "game/state.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "render/backdrop.h"
#include "render/font.h"
#include "render/light.h"
#include "render/spheres.h"
#include "render/textures.h"
#include "screens/intro.h"
#include "screens/pages.h"
#include "screens/password.h"

namespace {

constexpr int SphereCount = 8;
constexpr float RowDepth = 18.0f;
constexpr float RowLeft = -7.5f;
constexpr float SphereSpacing = 2.1f;
constexpr float FirstSphereTurn = 143.0f;  // each sphere stands 2 degrees behind its left neighbour
constexpr float TurnRate = 0.3f;           // degrees per ms: a quarter turn in 300 ms
constexpr float TurnTime = 300.0f;

void drawSphereRow()
{
    glTranslatef(0.0f, 0.0f, -RowDepth);
    for (int i = 0; i < SphereCount; ++i) {
        const float x = SphereSpacing * static_cast<float>(i) + RowLeft;
        const float turn = game.carouselAngle + FirstSphereTurn - 2.0f * static_cast<float>(i);
        glTranslatef(x, 0.0f, 0.0f);
        glRotatef(turn, 0.0f, 1.0f, 0.0f);
        glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);  // poles upright
        glBindTexture(GL_TEXTURE_2D, textures[TexKugel1 + i]);
        drawSphere(MenuSphereRadius);
        // Undone step by step rather than pushed: the row's base stays exact for the next sphere.
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
        glRotatef(-turn, 0.0f, 1.0f, 0.0f);
        glTranslatef(-x, 0.0f, 0.0f);
    }
}

void takeSpace()
{
    // On the password page Enter confirms as SPACE does, and shares its latch.
    const bool enter =
        !game.mainView && game.menuIndex == TitlePassword && takeFreshPress(VkReturn, &game.spaceLatch);
    if (enter || takeSpacePress()) {
        if (game.mainView) {
            openTitlePage();
            playCue(Cue::MenuSelect);
        } else {
            game.mainView = true;
            setLightDiffuse(lightFull);
            playCue(Cue::MenuSelect);
            // Every page checks the letters; only the password page leaves the title on a match.
            if (checkPassword() && game.menuIndex == TitlePassword) {
                game.inTitle = false;
                enterIntro();
            }
        }
    }
    releaseSpaceLatch();
}

void showEntry()
{
    switch (game.menuIndex) {
    case TitleHelp: drawHelpPage(); break;
    case TitleCredits: drawCreditsPage(); break;
    case TitlePassword: drawPasswordPage(); break;
    case TitleStart:
        // A new game is level 0 in play at its start, whatever the title was left holding: a code matched
        // on closing a page, or the final screen's level and intro.
        setLightDiffuse(lightFull);
        game.mainView = true;
        game.inTitle = false;
        game.showIntro = false;
        game.level = 0;
        loadLevel();
        break;
    default: break;
    }
}

// The author, the addresses and the site are made up for the game.
void printCarouselTexts()
{
    printText(110, 170, "a@game@by@Ilka@Marwen");
    printText(220, 130, "contact@me@at`");
    printText(140, 90, "ilka|example~org");
    printText(180, 50, "or@vist@my@website`");
    printText(5, 10, "http`\\\\mirvalde~example~org");
    printText(80, 550, "{@use@arrows@to@select@}");
    printText(110, 500, "press@space@to@choose");
}

void startTurn(float dir)
{
    game.carouselDir = dir;
    game.menuIndex += static_cast<int32_t>(dir);
    game.carouselFrom = game.carouselAngle;
    playCue(Cue::MenuTurn);
}

void takeArrows()
{
    if (takeKeyStep(VkLeft)) {
        startTurn(+1.0f);
        if (game.menuIndex > TitleEntryCount - 1)
            game.menuIndex = 0;
    }
    // RIGHT finds inputReady already cleared when LEFT was taken in this frame.
    if (takeKeyStep(VkRight)) {
        startTurn(-1.0f);
        if (game.menuIndex < 0)
            game.menuIndex = TitleEntryCount - 1;
    }
}

void runTurn()
{
    if (readyStepAfter(TurnTime)) {
        // The snap: the row stands exactly on its entry, and only now may the next step start.
        game.carouselAngle = 90.0f * static_cast<float>(game.menuIndex);
    } else {
        game.carouselAngle = game.carouselFrom + TurnRate * game.carouselDir * (clockNow() - game.actionTime);
    }
}

}  // namespace

void openTitlePage()
{
    game.mainView = false;
    setLightDiffuse(lightDim);
}

void drawTitle()
{
    // The backdrop writes no depth, so it is drawn first, and the spheres over it. Until the first text has
    // switched the depth test on, the spheres come first and the backdrop covers them, as it always has.
    if (glIsEnabled(GL_DEPTH_TEST)) {
        drawBackdrop();
        glLoadIdentity();
        drawSphereRow();
    } else {
        drawSphereRow();
        drawBackdrop();
    }
    advanceBackdrop();
    takeSpace();
    if (!game.mainView) {
        showEntry();
        return;
    }
    printCarouselTexts();
    takeArrows();
    runTurn();
}
