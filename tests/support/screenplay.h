// Test helpers for the screens: a window with the real scene setup, frames through the dispatcher on the
// hand-set clock, key presses into the key table, and the light read back from GL.
#pragma once

#include <cstdint>
#include <string>

#include "game/screen.h"
#include "tools/stage/stage.h"

namespace screenplay {

// The screen's name for a test's messages.
const char* screenName(Screen screen);

// Opens a hidden window of the given size, sets the projection and runs the real scene setup on the
// hand-set clock at time 0. False, with the reason in *why, when no context or no Data/ is available.
bool openScene(int width, int height, std::string* why);
// Frees the spheres' quadric and closes the window.
void closeScene();

// Sets the clock to `nowMs` and stages the screen there (stageScreen): the whole game afresh, in that screen,
// every delay long past. GL state stays as earlier frames left it (depth test included).
void stage(const ScreenStage& screen, double nowMs = 10000.0);

// Stages the carousel on its first entry: the game as right after scene setup (level 0 loaded, full light).
void restart(double nowMs = 10000.0);

// Sets the clock to `ms` and draws one frame through drawFrame into the back buffer (no swap: pixels stay readable).
void frameAt(double ms);

// Draws one frame `stepMs` after the current time.
void nextFrame(double stepMs = 17.0);

// The current hand-set time in ms.
double now();

// Presses a key (down for one frame, then up for one frame, each `stepMs` apart).
void tap(int key, double stepMs = 17.0);

void press(int key);
void release(int key);
void releaseAll();

// Light 1's diffuse colour as GL holds it.
struct Colour { float r, g, b, a; };
Colour lightDiffuse();
bool lightIs(const float expected[4]);

// Start cell and extents of level n, read from the level table's records.
struct LevelStart { uint32_t cols, rows, startX, startZ; };
LevelStart levelStart(int level);

// Plays a move string as tests/level_solutions.inc writes it (u d l r, capitals for pushes) by the arrow keys
// through the dispatcher's frames, each key held for one frame and every move run to its end.
void playByKeys(const char* moves);

// Dials the five letter codes (1 to 26) on the open password page with UP, DOWN, LEFT and RIGHT,
// one step per press, waiting out the page's 150 ms between steps. Ends with the cursor where it began.
void dialPassword(const int32_t codes[5]);

}  // namespace screenplay
