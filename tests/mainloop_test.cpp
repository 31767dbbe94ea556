// The main loop in the real game window: one event per pass, frames only on an empty queue, ESC, the
// close request behind earlier events, minimizing, and size changes reaching the projection.
#include <gtest/gtest.h>

#include <SDL.h>
#include <GL/gl.h>
#include <sys/resource.h>

#include "game/state.h"
#include "platform/sound.h"
#include "shell/keys.h"
#include "shell/mainloop.h"
#include "shell/window.h"
#include "support/fakeclock.h"
#include "support/support.h"

namespace {

// A key going down or up, as SDL queues it for the window windowID.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint32 windowID)
{
    SDL_Event event = {};
    event.type = type;
    event.key.type = type;
    event.key.windowID = windowID;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return event;
}

class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useFakeClock();
        ASSERT_TRUE(createGameWindow("Mirvalde", 640, 480, 16, false));
        window = SDL_GL_GetCurrentWindow();
        // Whatever the window's own creation queued is handled before the test's events go in.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        active = true;
    }

    void TearDown() override
    {
        killGameWindow();
        settleKeys();
        for (bool& down : game.keys)
            down = false;
    }

    void push(Uint32 type, SDL_Keycode key)
    {
        SDL_Event event = keyEvent(type, key, SDL_GetWindowID(window));
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    void pushWindowEvent(SDL_WindowEventID what)
    {
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.windowID = SDL_GetWindowID(window);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // Paints the back buffer a colour no screen of the game clears to, to tell whether a frame was drawn.
    static void paintMarker()
    {
        glClearColor(1.0f, 0.0f, 1.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    }

    static bool frameDrawn()
    {
        const Rgb pixel = readPixel(2, 2);
        return !(pixel.r == 255 && pixel.g == 0 && pixel.b == 255);
    }

    SDL_Window* window = nullptr;
};

TEST_F(MainLoopTest, CloseRequestEndsTheLoopAfterTheEventsBeforeIt)
{
    paintMarker();
    push(SDL_KEYDOWN, SDLK_SPACE);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    push(SDL_KEYDOWN, SDLK_LEFT);  // queued before the quit that the close request posts
    EXPECT_EQ(runMainLoop(), 0);
    EXPECT_TRUE(game.keys[VkSpace]);
    EXPECT_TRUE(game.keys[VkLeft]);
    // The queue never ran empty, so no pass drew a frame.
    EXPECT_FALSE(frameDrawn());
    // The window is still there: the close request only asked.
    EXPECT_NE(SDL_GetWindowFromID(SDL_GetWindowID(window)), nullptr);
}

TEST_F(MainLoopTest, EscEndsTheLoopOnThePassAfterTheFrame)
{
    paintMarker();
    push(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_EQ(runMainLoop(), 0);
    EXPECT_TRUE(game.keys[VkEscape]);
    EXPECT_TRUE(frameDrawn());
}

// On a slow machine a key can go down and up again before the next frame: the frame still sees it.
TEST_F(MainLoopTest, AKeyTappedBeforeAFrameCountsInThatFrame)
{
    game.inTitle = true;
    game.mainView = true;
    game.menuIndex = 0;
    game.spaceLatch = false;
    paintMarker();
    push(SDL_KEYDOWN, SDLK_SPACE);  // on the carousel: opens the entry in front, the help page
    push(SDL_KEYUP, SDLK_SPACE);
    push(SDL_KEYDOWN, SDLK_ESCAPE);
    push(SDL_KEYUP, SDLK_ESCAPE);
    // Should the tapped ESC be lost, a held one ends the loop later, and the checks below tell.
    const SDL_TimerID rescue = SDL_AddTimer(5000, [](Uint32, void*) -> Uint32 {
        SDL_Event event = {};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&event);
        return 0;
    }, nullptr);
    EXPECT_EQ(runMainLoop(), 0);
    SDL_RemoveTimer(rescue);
    EXPECT_TRUE(frameDrawn());
    EXPECT_FALSE(game.mainView);   // the tapped SPACE was seen by the one frame drawn
    EXPECT_TRUE(game.spaceLatch);
    game.mainView = true;
    game.spaceLatch = false;
}

TEST_F(MainLoopTest, MinimizedDrawsNoFramesButStillEndsOnEsc)
{
    const struct { SDL_WindowEventID what; bool active; } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST,   true},  // losing the focus alone keeps the game running
        {SDL_WINDOWEVENT_MINIMIZED,    false},
        {SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT_RESTORED,     true},
        {SDL_WINDOWEVENT_MINIMIZED,    false},
        {SDL_WINDOWEVENT_MAXIMIZED,    true},
        {SDL_WINDOWEVENT_HIDDEN,       false},  // unmapped: as unseen as minimized
        {SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT_SHOWN,        true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        paintMarker();
        pushWindowEvent(c.what);
        push(SDL_KEYDOWN, SDLK_ESCAPE);
        EXPECT_EQ(runMainLoop(), 0);
        EXPECT_EQ(active, c.active);
        EXPECT_EQ(frameDrawn(), c.active);
        game.keys[VkEscape] = false;
    }
}

// A timer's callback, on SDL's timer thread: ESC goes down.
Uint32 pushEscape(Uint32, void*)
{
    SDL_Event event = keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 0);
    SDL_PushEvent(&event);
    return 0;
}

double threadSeconds()
{
    rusage usage = {};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Hidden or minimized, the loop sleeps until an event comes: the loop's thread spends next to nothing of
// the time it waits (a loop that polls keeps it busy, a fifth of the time or more even where each swap
// waits for the X server), draws no frame, and the event still ends it.
TEST_F(MainLoopTest, HiddenOrMinimizedTheLoopWaitsForTheNextEvent)
{
    // Without vsync a swap returns at once, as it does for a window that is really off the screen.
    SDL_GL_SetSwapInterval(0);
    for (const SDL_WindowEventID what : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}) {
        SCOPED_TRACE(what);
        paintMarker();
        pushWindowEvent(what);
        const Uint32 waitMs = 1000;
        ASSERT_NE(SDL_AddTimer(waitMs, pushEscape, nullptr), 0);
        const Uint32 start = SDL_GetTicks();
        const double cpuBefore = threadSeconds();
        EXPECT_EQ(runMainLoop(), 0);
        const double cpu = threadSeconds() - cpuBefore;
        const double wall = (SDL_GetTicks() - start) / 1000.0;
        EXPECT_GE(wall, waitMs / 1000.0 - 0.01);
        EXPECT_LT(cpu, wall / 20) << "the loop spent " << cpu << " s of CPU time in " << wall << " s";
        EXPECT_FALSE(active);
        EXPECT_FALSE(frameDrawn());
        game.keys[VkEscape] = false;
        // Shown again, the next empty pass draws a frame as always.
        pushWindowEvent(what == SDL_WINDOWEVENT_HIDDEN ? SDL_WINDOWEVENT_SHOWN : SDL_WINDOWEVENT_RESTORED);
        push(SDL_KEYDOWN, SDLK_ESCAPE);
        EXPECT_EQ(runMainLoop(), 0);
        EXPECT_TRUE(active);
        EXPECT_TRUE(frameDrawn());
        game.keys[VkEscape] = false;
    }
}

TEST_F(MainLoopTest, SizeChangeSetsTheViewportToTheNewDrawableSize)
{
    SDL_SetWindowSize(window, 800, 600);
    // Wait until the server has taken the new size and SDL has queued the change.
    bool changed = false;
    for (int tries = 0; tries < 200 && !changed; ++tries) {
        SDL_PumpEvents();
        SDL_Event events[16];
        const int count = SDL_PeepEvents(events, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
        for (int i = 0; i < count; ++i)
            changed = changed || (events[i].window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
                                  events[i].window.data1 == 800 && events[i].window.data2 == 600);
        if (!changed)
            SDL_Delay(10);
    }
    ASSERT_TRUE(changed);
    push(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_EQ(runMainLoop(), 0);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);
    GLdouble projection[16] = {};
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    EXPECT_NEAR(projection[5] / projection[0], 800.0 / 600.0, 1e-6);
}

// M and F11 are the handler's own, on whatever screen: each press switches once, however long it is held.
TEST_F(MainLoopTest, MAndF11SwitchTheSoundAndTheFullScreenOncePerPress)
{
    ASSERT_FALSE(soundMuted());
    SDL_Rect screen;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
    int w = 0, h = 0;
    for (const bool expectOn : {true, false}) {
        SCOPED_TRACE(expectOn ? "on" : "off");
        push(SDL_KEYDOWN, SDLK_m);
        SDL_Event repeat = keyEvent(SDL_KEYDOWN, SDLK_m, SDL_GetWindowID(window));
        repeat.key.repeat = 1;
        ASSERT_EQ(SDL_PushEvent(&repeat), 1);
        push(SDL_KEYUP, SDLK_m);
        push(SDL_KEYDOWN, SDLK_F11);
        push(SDL_KEYUP, SDLK_F11);
        push(SDL_KEYDOWN, SDLK_ESCAPE);
        EXPECT_EQ(runMainLoop(), 0);
        game.keys[VkEscape] = false;
        EXPECT_EQ(soundMuted(), expectOn);
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, expectOn ? screen.w : 640);  // with no window manager the window covers the screen
        EXPECT_EQ(h, expectOn ? screen.h : 480);
    }
}

}  // namespace
