// The pause menu inside the game view: SPACE opens it and carries out the chosen entry, UP and DOWN choose.
#include "screens/pause.h"

#include "game/input.h"
#include "game/levels.h"
#include "game/passwords.h"
#include "game/rules.h"
#include "game/state.h"
#include "render/font.h"
#include "render/light.h"
#include "render/password.h"

namespace {

constexpr int EntryResume = 0;
constexpr int EntryRestart = 1;
constexpr int EntryBack = 2;
constexpr int EntryTitle = 3;
constexpr int EntryCount = 4;

constexpr float StepDelay = 200.0f;  // ms between two cursor steps while UP or DOWN is held

void resumePlay()
{
    setLightDiffuse(lightFull);
    game.mainView = true;
    game.inputLocked = false;
}

void carryOutEntry()
{
    switch (game.menuIndex) {
    case EntryResume:
        resumePlay();
        break;
    case EntryRestart:
        loadLevel();
        resumePlay();
        break;
    case EntryBack:
        // Without a push to take back the menu stays open on "back".
        if (game.undoValid) {
            resumePlay();
            undoLastPush();
        }
        break;
    case EntryTitle:
        resumePlay();
        game.inTitle = true;
        game.carouselAngle = 0.0f;
        game.menuIndex = 0;
        game.level = 0;
        loadLevel();  // which also drops a request left over from the abandoned level
        break;
    default:
        break;
    }
}

}  // namespace

void handlePauseKey()
{
    // The latch is released by the frame of play, before this, while SPACE is up.
    if (!takeSpacePress())
        return;
    if (game.mainView) {
        game.mainView = false;
        game.menuIndex = EntryResume;
        game.inputLocked = true;
        setLightDiffuse(lightDim);
    } else {
        carryOutEntry();
    }
}

void drawPauseMenu()
{
    printText(250, 550, "GAME@PAUSED");
    printText(280, 400, "resume");
    printText(280, 350, "restart");
    printText(280, 300, "back");
    printText(280, 250, "title");
    printText(50, 175, "Press@space@to@confirm@input");
    printText(275, 100, "Password`");

    // The password of the level being played, so that the player can note it down.
    if (game.level >= 0 && game.level < LevelCount)
        printPassword(280, 50, PasswordTable[game.level]);

    // Drawn before this frame's step: a new selection shows from the next frame on.
    printText(245, 400 - 50 * game.menuIndex, "^");

    if (takeKeyStep(VkUp))
        game.menuIndex = game.menuIndex == 0 ? EntryCount - 1 : game.menuIndex - 1;
    if (takeKeyStep(VkDown))
        game.menuIndex = game.menuIndex == EntryCount - 1 ? 0 : game.menuIndex + 1;
    readyStepAfter(StepDelay);
}
