// The play screen: the game view of the board, the frame of play with the ball, and the pause menu over it.
#pragma once

// The game screen's frame: backdrop, camera, every cell of the level, then updateGame.
// Called by the dispatcher after the frame is cleared and the modelview matrix is the identity.
void drawGameView();

// One frame of play, with the camera in force and the board's cells drawn: advances or finishes the running
// move, drawing the carried stone during a push, or handles the pause key, the arrows and the tilt and starts
// a move; then draws the ball and, while paused, the pause menu.
void updateGame();
