// The pause menu inside the game view: resume, restart, back, title.
#pragma once

// SPACE handling of the game while no move runs: opens the menu or carries out its entry.
void handlePauseKey();

// Draws the menu over the board and takes one UP or DOWN step.
void drawPauseMenu();
