// The pause menu inside the game view: SPACE opens it and carries out the chosen entry, UP and DOWN choose.
#include "screens/pause.h"

#include <cstring>

#include "game/input.h"
#include "game/levels.h"
#include "game/passwords.h"
#include "game/rules.h"
#include "game/state.h"
#include "render/font.h"
#include "render/glyphs.h"
#include "render/light.h"
#include "render/password.h"
#include "screens/counts.h"

namespace {

constexpr int EntryResume = 0;
constexpr int EntryRestart = 1;
constexpr int EntryBack = 2;
constexpr int EntryTitle = 3;
constexpr int EntryCount = 4;

constexpr float StepDelay = 200.0f;  // ms between two cursor steps while UP or DOWN is held

const TextLine MenuTexts[] = {
    {250, 550, "GAME@PAUSED"},
    {280, 400, "resume"},
    {280, 350, "restart"},
    {280, 300, "back"},
    {280, 250, "title"},
    { 50, 175, "Press@space@to@confirm@input"},
    {275, 100, "Password`"},
};
static_assert(sizeof MenuTexts / sizeof MenuTexts[0] + 3 <= MostTextsOverBoard,
              "room for every text of the menu over the board");

constexpr int PasswordX = 280, PasswordY = 50;
constexpr int CursorX = 245;

int cursorY()
{
    return 400 - 50 * game.menuIndex;  // just left of the selected entry
}

bool levelHasPassword()
{
    return game.level >= 0 && game.level < LevelCount;
}

void resumePlay()
{
    setLightDiffuse(lightFull);
    game.mainView = true;
    game.inputLocked = false;
}

// "restart": the level from its start, and play goes on.
void restartLevel()
{
    loadLevel();
    resumePlay();
}

// "back": the last push taken back, and play goes on; false, with nothing changed, without a push to take back.
bool takeBackPush()
{
    if (!game.undoValid)
        return false;
    resumePlay();
    undoLastPush();
    return true;
}

// During play, U and Backspace do what "back" does and R what "restart" does, once per press.
void readPlayShortcuts()
{
    // Both presses are taken, so that each key's latch is set.
    const bool backByU = takeFreshPress(VkU, &game.backLatch);
    const bool backByBackspace = takeFreshPress(VkBack, &game.backspaceLatch);
    const bool back = backByU || backByBackspace;
    const bool restart = takeFreshPress(VkR, &game.restartLatch);
    releaseLatch(VkU, &game.backLatch);
    releaseLatch(VkBack, &game.backspaceLatch);
    releaseLatch(VkR, &game.restartLatch);
    if (restart)
        restartLevel();
    else if (back)
        takeBackPush();
}

void carryOutEntry()
{
    switch (game.menuIndex) {
    case EntryResume:
        resumePlay();
        break;
    case EntryRestart:
        restartLevel();
        break;
    case EntryBack:
        // Without a push to take back the menu stays open on "back".
        takeBackPush();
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
    if (game.mainView && !game.inputLocked)
        readPlayShortcuts();
    // The latch is released by the frame of play, before this, while SPACE is up.
    if (!takeSpacePress())
        return;
    if (game.mainView)
        openPauseMenu();
    else
        carryOutEntry();
}

void openPauseMenu()
{
    game.mainView = false;
    game.menuIndex = EntryResume;
    game.inputLocked = true;
    setLightDiffuse(lightDim);
}

void drawPauseMenu()
{
    printLines(MenuTexts);
    // Under the heading, which level this is.
    drawLevelTitle();

    // The password of the level being played, so that the player can note it down.
    if (levelHasPassword())
        printPassword(PasswordX, PasswordY, PasswordTable[game.level]);

    // Drawn before this frame's step: a new selection shows from the next frame on.
    printText(CursorX, cursorY(), "^");

    if (takeKeyStep(VkUp))
        game.menuIndex = game.menuIndex == 0 ? EntryCount - 1 : game.menuIndex - 1;
    if (takeKeyStep(VkDown))
        game.menuIndex = game.menuIndex == EntryCount - 1 ? 0 : game.menuIndex + 1;
    readyStepAfter(StepDelay);
}

TextsOverBoard pauseMenuTexts()
{
    TextsOverBoard texts;
    for (const TextLine& t : MenuTexts)
        texts.rects[texts.count++] = textWindowRect(t.x, t.y, static_cast<int>(std::strlen(t.text)));
    texts.rects[texts.count++] = levelTitleRect();
    if (levelHasPassword())
        texts.rects[texts.count++] = passwordWindowRect(PasswordX, PasswordY);
    texts.rects[texts.count++] = textWindowRect(CursorX, cursorY(), 1);
    return texts;
}
