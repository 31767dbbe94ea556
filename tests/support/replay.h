// Test helpers for play, on the game model alone: small boards drawn in the level alphabet, the game's frames
// of play on the hand-set clock, and the replay of a move string as real key presses through those frames.
#pragma once

#include <string>
#include <vector>

// Resets the whole game state and puts a board drawn in the level alphabet of game/levels.h (row z, column x)
// at the board's corner, Floor around it: '#' Wall '.' Floor '@' the ball on Floor 'o' Stone '_' Hole 'E' Exit
// ' ' Void. The board goes into play as a loaded level does (placeBoard); the game is in play, not paused. A
// drawing the alphabet's reader refuses fails the test.
void putBoard(const std::vector<const char*>& rows);

// An open hall whose one way out lies behind a hole far from every stone: the search for the fewest pushes
// goes through a vast number of positions before the first stone could even reach the hole, far more than
// an arena of tens of MiB holds. For the tests of a search that runs long or runs out.
extern const std::vector<const char*> VastHall;

// The level's area in the same alphabet, rows joined by '|', with the ball's cell as '@'.
std::string boardText();

// Stone count minus unfilled Hole count over the level's area.
int stonesMinusHoles();

// Puts level n onto the board with the real loader and enters play as the dispatcher would after its intro.
void startLevel(int level);

// Runs the game's frames of play (playFrame of game/rules.h, with no view) `stepMs` apart until no move runs
// any more (at most `limit` frames); returns frames run.
int playUntilIdle(double stepMs = 17.0, int limit = 200);

// Where a replay won or failed. Moves are counted from 0.
struct ReplayResult {
    bool won = false;       // the level was won (showIntro set by a move onto an exit)
    int wonAtMove = -1;     // the move that won, or -1
    int failedAtMove = -1;  // the move that did not do what its letter says, or -1
    int pushes = 0;         // moves that really pushed a stone
    int frames = 0;         // frames run
    std::string error;      // what went wrong at failedAtMove, empty otherwise
};

// Plays a move string from the current state: 'u' 'd' 'l' 'r' roll one cell, 'U' 'D' 'L' 'R' push a stone.
// Each letter holds its arrow key down, runs the game's frames ~17 ms apart until the move has finished and releases it.
// A letter whose move does not start, or pushes when it should roll (or the reverse), fails the replay.
// Stops at the move that wins the level.
ReplayResult replayMoves(const std::string& moves);
