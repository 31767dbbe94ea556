// The rules of play: moves, pushes, the win, the camera tilt and the undo of the last push.
#pragma once

// One frame of play, called by the game view after the board cells are drawn.
void updateGame();

// Takes the last push back. The caller checks undoValid first.
void undoLastPush();
