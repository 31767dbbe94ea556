// Test helpers for play: small boards written as text, frames of play on the hand-set clock, and the replay
// of a move string as real key presses through the game update.
#pragma once

#include <string>
#include <vector>

// Opens a hidden window with a GL context for play, a sphere quadric for the ball, and the hand-set clock.
// False, with the reason in *why, when no display or context is available.
bool openPlayWindow(int width, int height, std::string* why = nullptr);

// Releases the quadric made by openPlayWindow, then the window and its context.
void closePlayWindow();

// Virtual-key codes of the keys read during play.
constexpr int KeySpace = 0x20;
constexpr int KeyPageUp = 0x21;
constexpr int KeyPageDown = 0x22;
constexpr int KeyLeft = 0x25;
constexpr int KeyUp = 0x26;
constexpr int KeyRight = 0x27;
constexpr int KeyDown = 0x28;

// Resets the whole game state and puts a board written as text rows (row z, column x) at the board's corner:
//   '.' Floor  '#' Wall  '$' Stone  'x' Exit  'o' Hole  ' ' Void  '@' the ball on Floor.
// Sets cols and rows, the ball's cell and position, the initial orientation; the game is in play, not paused.
void putBoard(const std::vector<const char*>& rows);

// The level's area in the same letters, rows joined by '|', with the ball's cell as '@'.
std::string boardText();

// Stone count minus unfilled Hole count over the level's area.
int stonesMinusHoles();

// Puts level n onto the board with the real loader and enters play as the dispatcher would after its intro.
void startLevel(int level);

// One frame of the game view's update at the current fake time: cleared buffers, identity matrix, updateGame.
// The picture stays in the back buffer (readPixel reads it there).
void playFrame();

// Runs frames `stepMs` apart until no move runs any more (at most `limit` frames); returns frames run.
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
// Each letter holds its arrow key down, runs frames ~17 ms apart until the move has finished and releases it.
// A letter whose move does not start, or pushes when it should roll (or the reverse), fails the replay.
// Stops at the move that wins the level.
ReplayResult replayMoves(const std::string& moves);
