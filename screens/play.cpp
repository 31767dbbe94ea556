// The play screen: the game view's frame and the frame of play, the screen's drawing around the rules.
#include "screens/play.h"

#include <GL/gl.h>

#include "game/backdrop.h"
#include "game/rules.h"
#include "game/state.h"
#include "render/board.h"
#include "screens/counts.h"
#include "screens/help.h"
#include "screens/intro.h"
#include "screens/pause.h"

void drawGameView()
{
    // The backdrop comes with the cells (drawCells), before them.
    glLoadIdentity();
    placeCamera();
    // While paused, the menu's texts end the frame, and while it runs the counter line, if it is shown, and the
    // help's lines, if any: the exit signs keep out of their way. The frame that opens the menu or closes it
    // finds out only after the cells are drawn.
    TextsOverBoard texts = game.mainView ? TextsOverBoard{} : pauseMenuTexts();
    const WindowRect counter = counterLineRect();
    if (counter.width > 0)
        texts.rects[texts.count++] = counter;
    addHelpTexts(&texts);
    drawCells(texts);
    advanceBackdrop();
    updateGame();
}

// The rules call the screen's two parts at their places in the frame; the ball is drawn after them, where they
// have just put it, and the pause menu over everything.
void updateGame()
{
    playFrame(drawPushedStone, handlePauseKey);
    drawHelpMark();
    drawBall();
    drawCounterLine();
    if (!game.mainView)
        drawPauseMenu();
    drawHelpLines();
    // A win hands the next frame to the intro of the level reached, or past the last one to the final screen.
    if (game.showIntro)
        enterIntro();
}
