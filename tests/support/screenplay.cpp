// Test helpers for the screens: the real scene setup, dispatcher frames on the hand-set clock, key presses.
#include "support/screenplay.h"

#include <cctype>

#include <GL/gl.h>
#include <GL/glu.h>

#include "game/levels.h"
#include "game/state.h"
#include "platform/clock.h"
#include "render/light.h"
#include "render/spheres.h"
#include "screens/dispatcher.h"
#include "shell/scene.h"
#include "shell/window.h"
#include "support/fakeclock.h"
#include "support/support.h"
#include "tools/stage/stage.h"

namespace screenplay {

namespace {

// Runs whole screens in a hidden window: the game state is staged, keys are written into its key
// table, and drawFrame is called at times the test chooses. clockMs mirrors the hand-set clock so
// that nextFrame can step on from the last frame; stage and frameAt set both together. openScene
// must come first, since the scene setup and the light read-back need its GL context, and
// closeScene ends the session.
double clockMs = 0.0;

const char* const ScreenNames[ScreenCount] = {"carousel", "help",   "credits", "password",
                                              "playing",  "paused", "intro",   "final"};

}  // namespace

const char* screenName(Screen screen)
{
    const int i = static_cast<int>(screen);
    return i >= 0 && i < ScreenCount ? ScreenNames[i] : "no screen";
}

bool openScene(int width, int height, std::string* why)
{
    if (!openTestWindow(width, height, why))
        return false;
    useFakeClock();
    clockMs = 0.0;
    setFakeTime(0.0);
    // The game is reset before startScene, so the setup starts from default values and its own
    // changes survive.
    game = GameState{};
    resizeScene(width, height);
    if (!startScene()) {
        if (why) *why = "scene setup failed (is Data/ complete?)";
        closeTestWindow();
        return false;
    }
    return true;
}

void closeScene()
{
    // The game keeps its quadric to the end of the run; a test that closes the context must free it first, or
    // the leak checker blames the unloaded driver. The next scene setup makes another.
    if (quadric)
        gluDeleteQuadric(quadric);
    quadric = nullptr;
    closeTestWindow();
}

void stage(const ScreenStage& screen, double nowMs)
{
    clockMs = nowMs;
    setFakeTime(nowMs);
    stageScreen(screen);
}

void restart(double nowMs)
{
    stage(ScreenStage{}, nowMs);
}

void frameAt(double ms)
{
    clockMs = ms;
    setFakeTime(ms);
    drawFrame();
}

void nextFrame(double stepMs)
{
    frameAt(clockMs + stepMs);
}

double now()
{
    return clockMs;
}

void press(int key)
{
    game.keys[key] = true;
}

void release(int key)
{
    game.keys[key] = false;
}

void releaseAll()
{
    for (bool& key : game.keys)
        key = false;
}

void tap(int key, double stepMs)
{
    press(key);
    nextFrame(stepMs);
    // The second frame is drawn with the key up, so the dispatcher sees the release before a later
    // tap presses the key again.
    release(key);
    nextFrame(stepMs);
}

Colour lightDiffuse()
{
    float v[4] = {};
    glGetLightfv(GL_LIGHT1, GL_DIFFUSE, v);
    return Colour{v[0], v[1], v[2], v[3]};
}

bool lightIs(const float expected[4])
{
    const Colour c = lightDiffuse();
    // The comparison is exact, without a tolerance, so expected must hold the very values given to
    // GL.
    return c.r == expected[0] && c.g == expected[1] && c.b == expected[2] && c.a == expected[3];
}

LevelStart levelStart(int level)
{
    int at = 0;
    // A record is two extents, the cells and two start coordinates. Level 0 is 6 by 6, so level 1
    // begins at 4 + 36 = 40.
    for (int n = 0; n < level; ++n)
        at += 4 + LevelTable[at] * LevelTable[at + 1];
    const uint32_t cols = static_cast<uint32_t>(LevelTable[at]);
    const uint32_t rows = static_cast<uint32_t>(LevelTable[at + 1]);
    const int end = at + 2 + static_cast<int>(cols * rows);
    return LevelStart{cols, rows, static_cast<uint32_t>(LevelTable[end]), static_cast<uint32_t>(LevelTable[end + 1])};
}

void playByKeys(const char* moves)
{
    for (const char* m = moves; *m; ++m) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*m)));
        const int key = c == 'u' ? VkUp : c == 'd' ? VkDown : c == 'l' ? VkLeft : VkRight;
        press(key);
        nextFrame();
        release(key);
        for (int frame = 0; frame < 30 && game.moving; ++frame)
            nextFrame();
    }
}

void dialPassword(const int32_t codes[5])
{
    // Each step is taken on a frame with the key down and inputReady set; the page sets inputReady again
    // on the first frame 150 ms after the step.
    auto step = [](int key) {
        press(key);
        nextFrame(1.0);
        release(key);
        nextFrame(150.0);
    };
    for (int i = 0; i < 5; ++i) {
        // The cursor is read afresh for each letter because the RIGHT at the end of the round
        // moves it.
        const int k = game.letterCursor;
        const int want = codes[k] - 1;
        // Codes count from 1, letters from 0. From letter 0 to code 26, want is 25 and upSteps 25,
        // more than 13, so one DOWN is shorter.
        int upSteps = (want - game.letters[k] + 26) % 26;
        const bool goUp = upSteps <= 13;
        int steps = goUp ? upSteps : 26 - upSteps;
        while (steps-- > 0)
            step(goUp ? VkUp : VkDown);
        step(VkRight);
    }
}

}  // namespace screenplay
