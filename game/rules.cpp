// The rules of play: the move request, the roll or push of one cell, the win, the camera tilt and the undo of
// the last push, as the steps the play screen calls in every frame.
#include "game/rules.h"

#include "game/orientation.h"
#include "game/request.h"
#include "game/state.h"
#include "platform/clock.h"
#include "platform/sound.h"

namespace {

constexpr float MoveSpeed = 0.005f;     // cells per millisecond
constexpr float MoveDuration = 200.0f;  // a move finishes in the first frame with more than this many ms gone
constexpr float RollPerCell = 90.0f;    // degrees
constexpr float TiltStep = 0.2f;        // degrees per frame: the tilt's speed follows the frame rate
constexpr float TiltLowest = -45.0f;
constexpr float TiltHighest = 0.0f;

}  // namespace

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

void finishMove()
{
    const int64_t x = game.cellX;
    const int64_t z = game.cellZ;
    const int32_t dx = game.moveDX;
    const int32_t dz = game.moveDZ;

    game.moving = false;
    game.ballX = game.moveFromX + static_cast<float>(dx);
    game.ballZ = game.moveFromZ + static_cast<float>(dz);

    // The win is recorded before the applause, which holds the whole program until it has played.
    if (cellAt(game.grid, x + dx, z + dz) == Exit) {
        game.showIntro = true;
        game.level = game.level + 1;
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

bool moveIsOver()
{
    return game.moveElapsed > MoveDuration;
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
    // The blocked request that may still be pending would push the stone again at once.
    game.moveDX = 0;
    game.moveDZ = 0;
    unpushStone(game.grid, x, z, game.undoDX, game.undoDZ, game.undoLanding);
}
