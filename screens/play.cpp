// The play screen: the game view's frame and the frame of play, the rules' steps between the drawing.
#include "screens/play.h"

#include <GL/gl.h>

#include "game/input.h"
#include "game/rules.h"
#include "game/state.h"
#include "render/backdrop.h"
#include "render/board.h"
#include "screens/pause.h"

void drawGameView()
{
    drawBackdrop();
    glLoadIdentity();
    placeCamera();
    drawCells();
    updateGame();
}

// The order of the steps is what the picture relies on: the carried stone is drawn after the move has
// advanced and before it lands, and the ball after the frame's rules, where they have just put it.
void updateGame()
{
    // The pause menu's first step, in every frame of play, moving or not.
    releaseSpaceLatch();

    if (game.moving) {
        if (advanceMove())
            drawPushedStone();
        if (moveIsOver())
            finishMove();
    } else {
        game.pushing = false;
        handlePauseKey();
        // "title" has just loaded level 0 for the carousel: no move may start on that board now, or it would
        // run on unseen and finish against whatever level is played next.
        if (!game.inTitle) {
            if (!game.inputLocked)
                readPlayKeys();
            if (game.moveDX != 0 || game.moveDZ != 0)
                tryStartMove();
        }
    }

    drawBall();
    if (!game.mainView)
        drawPauseMenu();
}
