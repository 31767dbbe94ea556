// The rules of play: the frame of play in its steps (the move request, the roll or push of one cell, the win,
// the camera tilt) and the undo of the last push.
#include "game/rules.h"

#include "game/camera.h"
#include "game/help.h"
#include "game/input.h"
#include "game/orientation.h"
#include "game/progress.h"
#include "game/records.h"
#include "game/request.h"
#include "game/state.h"
#include "platform/clock.h"
#include "platform/sound.h"

namespace {

constexpr float MoveSpeed = 0.005f;     // cells per millisecond
constexpr float MoveDuration = 200.0f;  // a move finishes in the first frame with more than this many ms gone
constexpr float RollPerCell = 90.0f;    // degrees
constexpr float TiltStep = 0.2f;        // degrees per frame: the tilt's speed follows the frame rate

// Reads the arrows and the tilt keys: a key that is down sets the request or moves the tilt; UP, DOWN, Page Up,
// Page Down, LEFT, RIGHT in this order, so a later arrow overrides an earlier one and two never make a diagonal.
// A key that is up changes nothing.
void readPlayKeys()
{
    if (game.keys[VkUp]) {
        game.moveDX = 0;
        game.moveDZ = -1;
    }
    if (game.keys[VkDown]) {
        game.moveDX = 0;
        game.moveDZ = 1;
    }
    if (game.keys[VkPageUp]) {
        game.viewTilt += TiltStep;
        if (game.viewTilt > TiltHighest)
            game.viewTilt = TiltHighest;
    }
    if (game.keys[VkPageDown]) {
        game.viewTilt -= TiltStep;
        if (game.viewTilt < TiltLowest)
            game.viewTilt = TiltLowest;
    }
    if (game.keys[VkLeft]) {
        game.moveDX = -1;
        game.moveDZ = 0;
    }
    if (game.keys[VkRight]) {
        game.moveDX = 1;
        game.moveDZ = 0;
    }
}

// Tries the request (moveDX, moveDZ) against the board: starts a roll, or a push that lifts the stone ahead and
// plays the drag. A blocked request changes nothing and stays pending, to be tried again next frame.
void tryStartMove()
{
    const int64_t x = game.cellX;
    const int64_t z = game.cellZ;
    const RequestResult result = classifyRequest(game.grid, x, z, game.moveDX, game.moveDZ);
    if (result == RequestResult::Blocked)
        return;
    game.moving = true;
    game.moveFromX = game.ballX;
    game.moveFromZ = game.ballZ;
    if (result != RequestResult::Roll) {
        // The stone leaves its cell now; until it lands it is drawn as carried ahead of the ball.
        game.pushing = true;
        liftStone(game.grid, x, z, game.moveDX, game.moveDZ);
        playCue(Cue::Push);
    }
    game.actionTime = clockNow();
}

// Ends the running move on its target: the win and its applause (which holds the program until it has
// played), the landing of a pushed stone with the undo record and its cue, the orientation, the ball's cell;
// clears the request.
void finishMove()
{
    const int64_t x = game.cellX;
    const int64_t z = game.cellZ;
    const int32_t dx = game.moveDX;
    const int32_t dz = game.moveDZ;

    game.moving = false;
    game.ballX = game.moveFromX + static_cast<float>(dx);
    game.ballZ = game.moveFromZ + static_cast<float>(dz);
    // Counted before the win, whose result takes this move in.
    if (game.pushing) {
        game.undoMoveCount = game.moveCount;
        ++game.pushCount;
    }
    ++game.moveCount;

    // The win is recorded, and the level reached kept, before the applause, which holds the whole program
    // until it has played.
    if (cellAt(game.grid, x + dx, z + dz) == Exit) {
        recordWin();
        game.showIntro = true;
        game.level = game.level + 1;
        keepProgress(game.level);
        playCue(Cue::Applause);
    }

    if (game.pushing) {
        game.undoCellX = game.cellX;
        game.undoCellZ = game.cellZ;
        game.undoDX = dx;
        game.undoDZ = dz;
        game.undoValid = true;
        game.pushing = false;
        game.undoLanding = landStone(game.grid, x, z, dx, dz);
        // A stone that drops into a hole is gone; the filled hole is floor from now on.
        if (game.undoLanding != Floor)
            playCue(Cue::HoleFilled);
    }

    rollOrientation(dx, dz);
    game.cellX = static_cast<uint32_t>(x + dx);
    game.cellZ = static_cast<uint32_t>(z + dz);
    game.moveDX = 0;
    game.moveDZ = 0;
    game.rollAngle = 0.0f;
}

// Moves the running move on to the clock: moveElapsed, the ball's drawn position and its roll. A push that has
// run its time has the ball held on its target. True during a push: the carried stone is to be drawn now,
// before the move may finish.
bool advanceMove()
{
    const float e = clockNow() - game.actionTime;
    const float dx = static_cast<float>(game.moveDX);
    const float dz = static_cast<float>(game.moveDZ);
    game.moveElapsed = e;
    game.ballX = game.moveFromX + MoveSpeed * e * dx;
    game.ballZ = game.moveFromZ + MoveSpeed * e * dz;
    game.rollAngle = RollPerCell * ((game.ballX - game.moveFromX) * dx + (game.ballZ - game.moveFromZ) * dz);
    // The carried stone is drawn from the ball's position: never let it overshoot its landing cell.
    if (game.pushing && e > MoveDuration) {
        game.ballX = game.moveFromX + dx;
        game.ballZ = game.moveFromZ + dz;
    }
    return game.pushing;
}

// The running move has taken more than its 200 ms (as advanceMove last measured): it finishes this frame.
bool moveIsOver()
{
    return game.moveElapsed > MoveDuration;
}

// The rules' frame in its steps; the help's part follows it in playFrame.
void runRules(void (*drawCarriedStone)(), void (*handlePauseKey)())
{
    // The pause menu's first step, in every frame of play, moving or not.
    releaseSpaceLatch();
    // Tab shows or hides the counter line at any moment of play, and the choice is kept for the next runs.
    releaseLatch(VkTab, &game.tabLatch);
    if (takeFreshPress(VkTab, &game.tabLatch)) {
        game.showCounter = !game.showCounter;
        keepProgress(game.level);
    }

    if (game.moving) {
        if (advanceMove() && drawCarriedStone != nullptr)
            drawCarriedStone();
        if (moveIsOver())
            finishMove();
        return;
    }
    game.pushing = false;
    if (handlePauseKey != nullptr)
        handlePauseKey();
    // "title" has just loaded level 0 for the carousel: no move may start on that board now, or it would run on
    // unseen and finish against whatever level is played next.
    if (game.inTitle)
        return;
    if (!game.inputLocked)
        readPlayKeys();
    if (game.moveDX != 0 || game.moveDZ != 0)
        tryStartMove();
}

}  // namespace

void playFrame(void (*drawCarriedStone)(), void (*handlePauseKey)())
{
    runRules(drawCarriedStone, handlePauseKey);
    updateHelp();
}

void undoLastPush()
{
    if (!game.undoValid)
        return;
    const int64_t x = game.undoCellX;
    const int64_t z = game.undoCellZ;
    game.cellX = game.undoCellX;
    game.cellZ = game.undoCellZ;
    game.ballX = static_cast<float>(game.undoCellX);
    game.ballZ = static_cast<float>(game.undoCellZ);
    game.undoValid = false;
    // The push and every roll since it are off the counts, as the ball is back where it stood before them.
    game.moveCount = game.undoMoveCount;
    --game.pushCount;
    // The blocked request that may still be pending would push the stone again at once.
    game.moveDX = 0;
    game.moveDZ = 0;
    unpushStone(game.grid, x, z, game.undoDX, game.undoDZ, game.undoLanding);
}
