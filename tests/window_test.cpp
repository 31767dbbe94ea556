// The game window under Xvfb: its client area, the scene state set up in it, resizing, and the teardown.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

#include "game/state.h"
#include "render/blocks.h"
#include "render/font.h"
#include "render/glyphs.h"
#include "render/spheres.h"
#include "screens/dispatcher.h"
#include "shell/scene.h"
#include "shell/window.h"
#include "shell/xerrors.h"
#include "support/fakeclock.h"
#include "support/support.h"
#include "support/xwindow.h"
#include "tools/stage/stage.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useFakeClock();
        setFakeTime(1234.0);
        ASSERT_TRUE(createGameWindow("Mirvalde", 640, 480, 16, false))
            << "the game window did not open (is Data/ in the working folder?)";
        window = SDL_GL_GetCurrentWindow();
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override { killGameWindow(); }

    SDL_Window* window = nullptr;
};

GLint integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

TEST_F(GameWindowTest, WindowedModeGivesExactly640By480)
{
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Mirvalde");
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    SDL_GL_GetDrawableSize(window, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    const Uint32 flags = SDL_GetWindowFlags(window);
    EXPECT_FALSE(flags & SDL_WINDOW_FULLSCREEN);
    EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_TRUE(flags & SDL_WINDOW_SHOWN);

    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 480);

    // The surface asked for: double-buffered, a depth buffer of at least 16 bits, nothing else.
    EXPECT_EQ(integer(GL_DOUBLEBUFFER), GL_TRUE);
    EXPECT_GE(integer(GL_DEPTH_BITS), 16);
    EXPECT_EQ(integer(GL_ALPHA_BITS), 0);
    EXPECT_EQ(integer(GL_STENCIL_BITS), 0);
    EXPECT_EQ(integer(GL_ACCUM_RED_BITS), 0);
}

TEST_F(GameWindowTest, SceneSetupLeavesTheFixedStateAndTheLight)
{
    EXPECT_EQ(game.level, 0);
    EXPECT_GT(game.cols, 0u);  // level 0 is on the board
    EXPECT_EQ(game.actionTime, 1234.0f);
    EXPECT_NE(quadric, nullptr);
    EXPECT_TRUE(glIsList(fontBase));
    EXPECT_TRUE(glIsList(floorList));

    GLfloat colour[4] = {1, 1, 1, 1};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 0.0f);
    GLfloat depth = 0;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
    EXPECT_EQ(depth, 1.0f);

    EXPECT_EQ(integer(GL_DEPTH_FUNC), GL_LEQUAL);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(integer(GL_BLEND_DST), GL_ONE);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integer(GL_SHADE_MODEL), GL_SMOOTH);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));

    GLfloat diffuse[4] = {};
    glGetLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    GLfloat position[4] = {};
    glGetLightfv(GL_LIGHT1, GL_POSITION, position);  // in eye coordinates: the light sits at the eye
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(diffuse[i], lightFull[i]);
        EXPECT_EQ(position[i], lightPosition[i]);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// 45 degrees from top to bottom at 4:3 and wider; taller than 4:3, as wide from side to side as at 4:3.
TEST_F(GameWindowTest, ResizeSetsViewportAndPerspectiveFromTheNewSize)
{
    const struct { int width, height; double aspect; } cases[] = {
        {800, 600, 800.0 / 600.0},
        {640, 480, 640.0 / 480.0},
        {1024, 300, 1024.0 / 300.0},
        {640, 0, 640.0},  // a height of 0 counts as 1
        {17, 1, 17.0},
        {400, 700, 400.0 / 700.0},
        {600, 600, 1.0},
        {799, 600, 799.0 / 600.0},
        {1, 1000, 0.001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        glMatrixMode(GL_TEXTURE);  // resizeScene must leave the model-view matrix selected
        resizeScene(c.width, c.height);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 0);
        EXPECT_EQ(viewport[1], 0);
        EXPECT_EQ(viewport[2], c.width);
        EXPECT_EQ(viewport[3], c.height == 0 ? 1 : c.height);
        EXPECT_EQ(integer(GL_MATRIX_MODE), GL_MODELVIEW);

        GLdouble projection[16] = {};
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        const double tan45 = std::tan(22.5 * Pi / 180.0);  // half the height at depth 1, at 4:3 and wider
        const double halfHeight = c.aspect < 4.0 / 3.0 ? tan45 * (4.0 / 3.0) / c.aspect : tan45;
        const double f = 1.0 / halfHeight;
        const double zNear = static_cast<double>(0.1f), zFar = 100.0;
        const double expected[16] = {f / c.aspect, 0, 0, 0,
                                     0, f, 0, 0,
                                     0, 0, (zFar + zNear) / (zNear - zFar), -1,
                                     0, 0, 2 * zFar * zNear / (zNear - zFar), 0};
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(projection[i], expected[i], 1e-5 * std::fabs(expected[i]) + 1e-9) << "element " << i;
        if (c.aspect >= 4.0 / 3.0) {
            // Not merely close: the very projection of 45 degrees, so that every picture at 4:3 stays the same.
            GLdouble classic[16] = {};
            glMatrixMode(GL_PROJECTION);
            glPushMatrix();
            glLoadIdentity();
            gluPerspective(45.0, c.aspect, static_cast<double>(0.1f), 100.0);
            glGetDoublev(GL_PROJECTION_MATRIX, classic);
            glPopMatrix();
            glMatrixMode(GL_MODELVIEW);
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(projection[i], classic[i]) << "element " << i;
        }

        GLdouble modelview[16] = {};
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(modelview[i], i % 5 == 0 ? 1.0 : 0.0);
    }
}


// A board drawn as the very first frame of a fresh context (the board review, a test, a game that one day
// starts in play) looks as it does after the title's text has run: the scene's state comes from its setup.
TEST_F(GameWindowTest, ABoardDrawnFirstLooksAsAfterTheTitle)
{
    ScreenStage play;
    play.screen = Screen::Playing;
    play.level = 32;  // stones, walls, holes and the exit, each hiding some of its neighbours
    stageScreen(play);
    drawFrame();
    const std::vector<uint8_t> first = readFrame(640, 480);

    stageScreen(ScreenStage{});
    drawFrame();
    stageScreen(play);
    drawFrame();
    const std::vector<uint8_t> later = readFrame(640, 480);
    size_t differing = 0;
    for (size_t i = 0; i < first.size(); ++i)
        differing += first[i] != later[i];
    EXPECT_EQ(differing, 0u) << "of " << first.size() << " colour bytes";
}

// With no window manager (as here) the window covers the screen itself; under one, SDL's full screen on the
// desktop's mode is used, which e2e_window_fullscreen sees.
TEST_F(GameWindowTest, TheSwitchCoversTheScreenAndComesBackToTheWindowsSizeAndPlace)
{
    SDL_SetWindowPosition(window, 30, 40);
    SDL_SetWindowSize(window, 700, 500);
    SDL_Rect screen;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        toggleFullscreen();
        int x = -1, y = -1, w = 0, h = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(x, screen.x);
        EXPECT_EQ(y, screen.y);
        EXPECT_EQ(w, screen.w);
        EXPECT_EQ(h, screen.h);
        EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) << "SDL's request would reach nobody";
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

        toggleFullscreen();
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(x, 30);
        EXPECT_EQ(y, 40);
        EXPECT_EQ(w, 700);
        EXPECT_EQ(h, 500);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    }
}

// A timer's callback, on SDL's timer thread: an event for the waiting loop.
Uint32 pushUserEvent(Uint32, void*)
{
    SDL_Event event = {};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
    return 0;
}

// An event pushed from another thread while the loop waits makes SDL send a wake-up to a window over a
// second connection of its own. Where that window has gone first, the X server's error for it is read only
// when SDL closes that connection at the teardown, after SDL has put back the error handler it found when
// its video started: that must be the game's, or Xlib's would end the game with status 1 after a quit.
TEST(GameWindowTeardownDeathTest, AnErrorReadWhileSDLClosesItsDisplaysIsIgnored)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            useFakeClock();
            if (!createGameWindow("Mirvalde", 640, 480, 16, false))
                _exit(2);
            // SDL sends the wake-up to the window it made last; its X window goes behind SDL's back. The
            // errors SDL's own requests about it get meanwhile are ignored, as in the teardown.
            catchXErrors();
            SDL_Window* gone = SDL_CreateWindow("gone", 0, 0, 8, 8, 0);
            if (!gone || !destroyXWindowBehindSdl(gone))
                _exit(3);
            if (SDL_AddTimer(100, pushUserEvent, nullptr) == 0)
                _exit(4);
            SDL_WaitEventTimeout(nullptr, 3000);
            killGameWindow();
            SDL_Quit();
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(GameWindowTeardown, DeletesTheListsWhileCurrentAndLeavesNothingBehind)
{
    useFakeClock();
    ASSERT_TRUE(createGameWindow("Mirvalde", 640, 480, 16, false));
    SDL_Window* gameWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext gameContext = SDL_GL_GetCurrentContext();
    const Uint32 gameWindowId = SDL_GetWindowID(gameWindow);

    // A watcher that shares the game's display lists sees whether the teardown deleted them, which
    // only works while the game's context is current. It holds SDL video open past the teardown.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_Window* watcherWindow = SDL_CreateWindow("watcher", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(watcherWindow, nullptr);
    SDL_GLContext watcher = SDL_GL_CreateContext(watcherWindow);
    ASSERT_NE(watcher, nullptr);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    EXPECT_TRUE(glIsList(fontBase));
    EXPECT_TRUE(glIsList(holeList));
    ASSERT_EQ(SDL_GL_MakeCurrent(gameWindow, gameContext), 0);

    killGameWindow();
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_EQ(SDL_GetWindowFromID(gameWindowId), nullptr);

    ASSERT_EQ(SDL_GL_MakeCurrent(watcherWindow, watcher), 0);
    for (uint32_t list = fontBase; list < fontBase + 128; ++list)
        EXPECT_FALSE(glIsList(list)) << "glyph list " << list;
    for (uint32_t list : {floorList, wallList, stoneList, exitList, holeList})
        EXPECT_FALSE(glIsList(list)) << "block list " << list;
    SDL_GL_MakeCurrent(watcherWindow, nullptr);
    SDL_GL_DeleteContext(watcher);
    SDL_DestroyWindow(watcherWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    // Video is down again (the window class is gone) and a second window opens as the first did.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    ASSERT_TRUE(createGameWindow("Mirvalde", 640, 480, 16, false));
    EXPECT_TRUE(glIsList(fontBase));
    killGameWindow();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
