// The play screen: the game view of the board, the frame of play with the ball, and the pause menu over it.
#pragma once

// The game screen's frame: the camera, every cell of the level with the backdrop behind them, the backdrop's
// drift, then updateGame.
// Called by the dispatcher after the frame is cleared and the modelview matrix is the identity.
void drawGameView();

// One frame of play, with the camera in force and the board's cells drawn: the rules' frame (playFrame of
// game/rules.h) with the carried stone and the pause key as the screen's parts in it; then the hint's mark,
// the ball, the counter line (screens/counts.h), while paused the pause menu, and the help's lines
// (screens/help.h). A frame that wins the level enters the intro (enterIntro) at its end.
void updateGame();
