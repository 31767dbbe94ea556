// The camera over every level as the model works it out, at every tilt the player can reach.
#include <gtest/gtest.h>

#include "game/camera.h"
#include "game/levels.h"
#include "game/state.h"

// The hidden faces keep every face of a block the eye can look into from behind its row; they reckon with
// the eye at the steepest tilt as the nearest the board's back it ever comes, though the camera may stand
// further back at some tilts than at others to show the whole board.
TEST(Camera, TheEyeComesNearestTheBoardsBackAtTheSteepestTilt)
{
    for (int level = 0; level < LevelCount; ++level) {
        game = GameState();
        game.level = level;
        loadLevel();
        const double nearest = cameraAt(TiltHighest).eyeZ;
        for (float tilt = TiltHighest; tilt >= TiltLowest; tilt -= 0.2f)
            ASSERT_GE(cameraAt(tilt).eyeZ, nearest) << "level " << level << ", tilt " << tilt;
    }
}
