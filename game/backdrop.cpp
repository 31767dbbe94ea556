// The backdrop's drift: the step its two phases take per drawn frame.
#include "game/backdrop.h"

#include "game/state.h"

namespace {

constexpr float AngleStep = 0.009f;  // degrees per drawn frame: a full turn takes some 40,000 frames
constexpr float PhaseStep = 0.03f;

}  // namespace

void advanceBackdrop()
{
    game.backdropAngle = game.backdropAngle + AngleStep;
    game.backdropPhase = game.backdropPhase + PhaseStep;
}
