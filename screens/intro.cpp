// The level intro between two levels: praise, the result of the level just won, the level's password, and
// SPACE to begin.
#include "screens/intro.h"

#include "game/backdrop.h"
#include "game/input.h"
#include "game/levels.h"
#include "game/passwords.h"
#include "game/state.h"
#include "render/backdrop.h"
#include "render/font.h"
#include "render/password.h"
#include "screens/counts.h"

void enterIntro()
{
    loadLevel();
}

void drawIntro()
{
    drawBackdrop();
    advanceBackdrop();
    printText(220, 550, "You@made@it~");
    printText(498, 565, "I");  // stands over the full stop and turns it into an exclamation mark
    printText(150, 500, "Now@try@the@next@one");
    printText(280, 300, "Password`");
    printText(150, 100, "Press@space@to@begin");
    printPassword(280, 200, PasswordTable[game.level]);
    // After a win, how it went, between the praise and the password.
    drawResultLine();

    // Only a fresh press begins: the SPACE that confirmed a password, still held, must not also skip the
    // intro and its password. The latch it leaves set keeps the press from pausing the first frame of play.
    releaseSpaceLatch();
    if (takeSpacePress())
        game.showIntro = false;
}
