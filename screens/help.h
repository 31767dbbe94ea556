// The help on the play screen: the hint's mark on the board and the help's lines under it.
#pragma once

#include "render/board.h"

// The hint's mark (render/hint.h) while one is shown and play runs; called with the camera transform in
// force, before the ball.
void drawHelpMark();

// While play runs: the warning "No@way@to@win@from@here" with the keys that mend it when the board is lost,
// or for a while after a hint was asked for in vain "No@hint@within@reach"; at the foot of the raster.
void drawHelpLines();

// Adds the window rectangles of the lines drawHelpLines will print this frame to `texts`, so that the exit
// signs keep out of them.
void addHelpTexts(TextsOverBoard* texts);
