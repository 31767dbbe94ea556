// The rules of play: the frame of play, its moves and pushes and their counts, the win (its result recorded and
// kept with the level reached), the camera tilt, Tab's counter line, and the undo of the last push.
#pragma once

// One frame of play's rules, in their order, for every caller: the play screen, the model's tests and the
// level tools. The play screen's two parts of the frame are called at their places in it: drawCarriedStone
// while a push runs, after the move has advanced and before it may land; handlePauseKey between moves, before
// the arrows and the tilt keys are read. A frame with no view passes null for both (and skips the pause menu).
// The help's part of the frame (updateHelp of game/help.h) ends it.
void playFrame(void (*drawCarriedStone)() = nullptr, void (*handlePauseKey)() = nullptr);

// Takes the last push back: the ball to its cell before the push, the stone and its landing cell as they were,
// the counts as they were before the push (that push and the rolls since it are off). Keeps the ball's
// orientation; drops the move request. Does nothing without an undo record (undoValid false).
void undoLastPush();
