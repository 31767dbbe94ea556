// The rules of play: moves, pushes, the win, the camera tilt and the undo of the last push.
#pragma once

// The steps of one frame of play, called by the play screen (screens/play.h) in this order: while a move runs,
// advanceMove, then finishMove once moveIsOver; between moves, readPlayKeys unless input is locked, then
// tryStartMove while a request is set.

// Reads the arrows and the tilt keys: a key that is down sets the request or moves the tilt; UP, DOWN, Page Up,
// Page Down, LEFT, RIGHT in this order, so a later arrow overrides an earlier one and two never make a diagonal.
// A key that is up changes nothing.
void readPlayKeys();

// Tries the request (moveDX, moveDZ) against the board: starts a roll, or a push that lifts the stone ahead and
// plays the drag. A blocked request changes nothing and stays pending, to be tried again next frame.
void tryStartMove();

// Moves the running move on to the clock: moveElapsed, the ball's drawn position and its roll. A push that has
// run its time has the ball held on its target. True during a push: the carried stone is to be drawn now,
// before the move may finish.
bool advanceMove();

// The running move has taken more than its 200 ms (as advanceMove last measured): it finishes this frame.
bool moveIsOver();

// Ends the running move on its target: the win and its applause (which holds the program until it has
// played), the landing of a pushed stone with the undo record and its cue, the orientation, the ball's cell;
// clears the request.
void finishMove();

// Takes the last push back: the ball to its cell before the push, the stone and its landing cell as they were.
// Keeps the ball's orientation and the move request. Does nothing without an undo record (undoValid false).
void undoLastPush();
