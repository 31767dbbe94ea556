// The rules of play: moves, pushes, the win, the camera tilt and the undo of the last push.
#pragma once

// One frame of play, called by the game view after the board cells are drawn, with the camera in force:
// advances or finishes the running move, or handles the pause key, the arrows and the tilt and starts a move;
// then draws the ball and, while paused, the pause menu.
void updateGame();

// Takes the last push back: the ball to its cell before the push, the stone and its landing cell as they were.
// Keeps the ball's orientation and the move request. Does nothing without an undo record (undoValid false).
void undoLastPush();
