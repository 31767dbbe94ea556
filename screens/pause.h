// The pause menu inside the game view: resume, restart, back, title, and the level's password.
#pragma once

// SPACE handling of the game while no move runs: a fresh press opens the menu, or carries out the selected
// entry when it is open, and latches SPACE. "title" also drops the pending move request.
void handlePauseKey();

// Draws the menu's texts, the level's password and the cursor over the board, then takes at most one
// UP or DOWN step (200 ms apart while held). Called at the end of the game view's frame while paused.
void drawPauseMenu();
