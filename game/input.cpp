// One action per press: the SPACE latch and the held keys' step, on the state record and the frame clock.
#include "game/input.h"

#include "game/state.h"
#include "platform/clock.h"

bool takeSpacePress()
{
    if (!game.keys[VkSpace] || game.spaceLatch)
        return false;
    game.spaceLatch = true;
    return true;
}

void releaseSpaceLatch()
{
    if (!game.keys[VkSpace])
        game.spaceLatch = false;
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
