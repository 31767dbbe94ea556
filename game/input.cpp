// One action per press: the SPACE latch and the held keys' step, on the state record and the frame clock.
#include "game/input.h"

#include "game/state.h"
#include "platform/clock.h"

bool takeFreshPress(VirtualKey key, bool* latch)
{
    if (!game.keys[key] || *latch)
        return false;
    *latch = true;
    return true;
}

void releaseLatch(VirtualKey key, bool* latch)
{
    if (!game.keys[key])
        *latch = false;
}

bool takeSpacePress()
{
    return takeFreshPress(VkSpace, &game.spaceLatch);
}

void releaseSpaceLatch()
{
    releaseLatch(VkSpace, &game.spaceLatch);
}

bool takeKeyStep(VirtualKey key)
{
    if (!game.keys[key] || !game.inputReady)
        return false;
    game.actionTime = clockNow();
    game.inputReady = false;
    return true;
}

bool readyStepAfter(float delayMs)
{
    if (clockNow() - game.actionTime >= delayMs) {
        game.inputReady = true;
        return true;
    }
    return false;
}
