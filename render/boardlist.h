// The still board: every cell of the level in one display list, compiled again whenever a cell changes.
#pragma once

// Reserves the board's list, empty. Needs a current context; called by scene setup after the block lists.
void buildBoardList();

// Deletes the board's list (only while the context is current); the board is then drawn cell by cell.
void deleteBoardList();

// Draws every cell of the level from the camera transform, as drawEveryCell does, by one list call. The
// list is compiled again first when the board differs from the one it was compiled from.
void drawStillBoard();
