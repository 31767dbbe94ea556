// The pause menu inside the game view: resume, restart, back, title, the level's number and name, and its
// password.
#pragma once

#include "render/board.h"

// SPACE handling of the game while no move runs: a fresh press opens the menu, or carries out the selected
// entry when it is open, and latches SPACE. "restart", "back" and "title" also drop the pending move request,
// which would otherwise act at once on the board they leave. During play (the menu closed) it first takes the
// menu's shortcuts, each once per press: U and Backspace do what "back" does, R what "restart" does.
void handlePauseKey();

// Opens the menu over the game, on "resume": the game paused (mainView false), the movement keys locked, the
// light dimmed. The way every opening goes: SPACE in play (handlePauseKey), and staging.
void openPauseMenu();

// Draws the menu's texts, the level's title, its password and the cursor over the board, then takes at most one
// UP or DOWN step (200 ms apart while held). Called at the end of the game view's frame while paused.
void drawPauseMenu();

// The window rectangles that drawPauseMenu's texts will lie on, as the state stands: for the board to keep
// its exit signs out of them.
TextsOverBoard pauseMenuTexts();
