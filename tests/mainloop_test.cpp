// The main loop in the real game window: one event per pass, frames only on an empty queue, ESC, the
// close request behind earlier events, minimizing, and size changes reaching the projection.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <SDL.h>
#include <GL/gl.h>

#include <atomic>
#include <csignal>
#include <cmath>

#include "game/help.h"
#include "game/state.h"
#include "platform/clock.h"
#include "platform/quitsignal.h"
#include "platform/sound.h"
#include "shell/keys.h"
#include "shell/mainloop.h"
#include "shell/pacing.h"
#include "shell/window.h"
#include "support/fakeclock.h"
#include "support/replay.h"
#include "support/support.h"
#include "tools/stage/stage.h"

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

// The releases of keys held when the window loses the keyboard go elsewhere: losing it releases them all.
TEST_F(MainLoopTest, LosingTheFocusReleasesEveryKey)
{
    push(SDL_KEYDOWN, SDLK_LEFT);
    push(SDL_KEYDOWN, SDLK_SPACE);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(runMainLoop(), 0);
    settleKeys();  // a frame has seen them down
    ASSERT_TRUE(game.keys[VkLeft] && game.keys[VkSpace]);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(runMainLoop(), 0);
    EXPECT_FALSE(game.keys[VkLeft]);
    EXPECT_FALSE(game.keys[VkSpace]);
    EXPECT_TRUE(active);  // the window is still shown: frames go on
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

}  // namespace

// Every swap of the game's window passes through here on its way to SDL (the test is linked with
// --wrap=SDL_GL_SwapWindow), so that a test can count the loop's passes that end in a swap.
std::atomic<int> swapsSeen{0};
extern "C" void __real_SDL_GL_SwapWindow(SDL_Window* window);
extern "C" void __wrap_SDL_GL_SwapWindow(SDL_Window* window)
{
    ++swapsSeen;
    __real_SDL_GL_SwapWindow(window);
}

namespace {

// Every event queued while a watch is on, the X server's own and those the timers push.
std::atomic<int> eventsQueued{0};
int countEvent(void*, SDL_Event*)
{
    ++eventsQueued;
    return 0;
}

// Hidden or minimized, the loop sleeps until an event comes: it swaps once and waits, draws no frame, and
// the event still ends it. Each event that wakes it may cost one more swap, and on a shared X server other
// programs' windows send ours plenty (the pointer entering and leaving, exposures, focus), so the swaps are
// judged against the events queued meanwhile. A loop that polls instead swaps on every pass, with or
// without events; a slower machine only makes fewer of them, so the count does not hang on its speed.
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
        const int swapsBefore = swapsSeen;
        eventsQueued = 0;
        SDL_AddEventWatch(countEvent, nullptr);
        EXPECT_EQ(runMainLoop(), 0);
        SDL_DelEventWatch(countEvent, nullptr);
        const int swaps = swapsSeen - swapsBefore;
        const int events = eventsQueued;
        const double wall = (SDL_GetTicks() - start) / 1000.0;
        EXPECT_GE(wall, waitMs / 1000.0 - 0.01);
        // One swap before the wait, and at most one more for each event that woke it.
        EXPECT_LE(swaps, 1 + events) << "the loop swapped " << swaps << " times in " << wall << " s with "
                                     << events << " events queued";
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

// M and F11 are the handler's own, on whatever screen (but M on the password page): each press switches once,
// however long it is held.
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

    // On the password page M is a letter: typed into the slot, the sound left as it is.
    game.inTitle = true;
    game.mainView = false;
    game.menuIndex = 2;
    game.letterCursor = 0;
    game.letters[0] = 0;
    push(SDL_KEYDOWN, SDLK_m);
    push(SDL_KEYUP, SDLK_m);
    push(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_EQ(runMainLoop(), 0);
    game.keys[VkEscape] = false;
    EXPECT_FALSE(soundMuted());
    EXPECT_EQ(game.letters[0], 'M' - 'A');
    game = GameState{};
}

// Where the display does not pace the swaps, the loop does: a frame at the display's rate, or 60 a second.
TEST(FramePacing, FramesFollowTheRateAndALateOneIsNotMadeUpFor)
{
    EXPECT_DOUBLE_EQ(framePeriod(0), 1000.0 / 60.0);   // the rate is unknown: Xvfb says 0
    EXPECT_DOUBLE_EQ(framePeriod(-1), 1000.0 / 60.0);
    EXPECT_DOUBLE_EQ(framePeriod(75), 1000.0 / 75.0);

    FramePace pace;
    startPacing(&pace, 50, 1000.0);   // 20 ms a frame
    EXPECT_EQ(msUntilFrame(pace, 1000.0), 0.0);   // the first frame at once
    const struct { double presentedAt, due, waitAt, wait; } steps[] = {
        {1004.0, 1020.0, 1004.0, 16.0},   // drawn quickly: the rest of the frame is waited out
        {1021.0, 1040.0, 1039.5, 0.5},    // presented a little late: the next is still due on the beat
        {1075.0, 1075.0, 1075.0, 0.0},    // a frame of 35 ms: the next is due at once, not two in a hurry
        {1080.0, 1095.0, 1096.0, 0.0},    // and the beat starts again from there
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.presentedAt);
        scheduleNextFrame(&pace, s.presentedAt);
        EXPECT_DOUBLE_EQ(pace.nextFrameMs, s.due);
        EXPECT_DOUBLE_EQ(msUntilFrame(pace, s.waitAt), s.wait);
    }
}

// Frames drawn so far on the title, told by the backdrop, which moves one step per frame drawn.
int titleFramesDrawn()
{
    return static_cast<int>(std::lround(game.backdropPhase / 0.03f));
}

// Pushes a key event from SDL's timer thread, `param` holding the key and the type.
struct TimedKey {
    SDL_Keycode key;
    Uint32 type;
    double advanceMs;   // the frame clock moved on after the push
};

Uint32 pushTimedKey(Uint32, void* param)
{
    // Copied before the push: the event may end the loop and the test, and the record with it.
    const TimedKey timed = *static_cast<const TimedKey*>(param);
    SDL_Event event = keyEvent(timed.type, timed.key, 0);
    SDL_PushEvent(&event);
    if (timed.advanceMs > 0.0)
        advanceFakeTime(timed.advanceMs);
    return 0;
}

// With the clock standing still the next frame is never due: the loop takes the events as they come,
// draws nothing for them, ends on ESC without a frame, and sleeps meanwhile instead of spinning.
TEST_F(MainLoopTest, UntilTheFrameIsDueTheLoopWaitsTakingEventsAndEsc)
{
    stageScreen(ScreenStage{});
    const TimedKey space = {SDLK_SPACE, SDL_KEYDOWN, 0.0};
    const TimedKey esc = {SDLK_ESCAPE, SDL_KEYDOWN, 0.0};
    ASSERT_NE(SDL_AddTimer(100, pushTimedKey, const_cast<TimedKey*>(&space)), 0);
    ASSERT_NE(SDL_AddTimer(600, pushTimedKey, const_cast<TimedKey*>(&esc)), 0);
    // Should ESC be left untested while waiting, a frame made due later ends the loop, and the count tells.
    const TimedKey rescue = {SDLK_ESCAPE, SDL_KEYDOWN, 17.0};
    const SDL_TimerID rescueTimer = SDL_AddTimer(3000, pushTimedKey, const_cast<TimedKey*>(&rescue));
    const Uint32 start = SDL_GetTicks();
    const int64_t readsBefore = fakeClockReads();
    EXPECT_EQ(runMainLoop(), 0);
    const int64_t passes = fakeClockReads() - readsBefore;
    const double wallMs = SDL_GetTicks() - start;
    SDL_RemoveTimer(rescueTimer);
    EXPECT_EQ(titleFramesDrawn(), 1);   // the first frame, at once
    EXPECT_TRUE(game.keys[VkSpace]);    // taken while waiting ...
    EXPECT_TRUE(game.mainView);         // ... and seen by no frame: the help page has not opened
    // Waiting, the loop wakes once a frame's time or for an event, and reads the clock a few times each
    // pass; a loop that spins reads it thousands of times. A slower machine wakes no more often.
    EXPECT_LE(passes, 4 * static_cast<int64_t>(wallMs / 16.0) + 40)
        << "the clock was read " << passes << " times in " << wallMs << " ms";
}

// A key tapped while the loop waits is seen by the frame that comes when the frame is due.
TEST_F(MainLoopTest, AKeyTappedWhileWaitingCountsInTheNextFrame)
{
    stageScreen(ScreenStage{});
    const TimedKey down = {SDLK_SPACE, SDL_KEYDOWN, 0.0};
    const TimedKey up = {SDLK_SPACE, SDL_KEYUP, 17.0};   // and the next frame is due
    const TimedKey esc = {SDLK_ESCAPE, SDL_KEYDOWN, 0.0};
    ASSERT_NE(SDL_AddTimer(100, pushTimedKey, const_cast<TimedKey*>(&down)), 0);
    ASSERT_NE(SDL_AddTimer(110, pushTimedKey, const_cast<TimedKey*>(&up)), 0);
    ASSERT_NE(SDL_AddTimer(400, pushTimedKey, const_cast<TimedKey*>(&esc)), 0);
    EXPECT_EQ(runMainLoop(), 0);
    EXPECT_EQ(titleFramesDrawn(), 2);
    EXPECT_FALSE(game.mainView);         // the tapped SPACE opened the help page
    EXPECT_FALSE(game.keys[VkSpace]);    // and its release took effect after that frame
    game.mainView = true;
    game.spaceLatch = false;
}

// On the real clock under Xvfb, whose swaps come back at once: the title is drawn at 60 frames a second,
// not as fast as the machine can. A slower machine draws fewer; none draws more.
TEST_F(MainLoopTest, OnTheRealClockFramesComeAtMostSixtyASecond)
{
    setClockSource(nullptr);
    clockInit();
    SDL_GL_SetSwapInterval(0);
    stageScreen(ScreenStage{});
    ASSERT_NE(SDL_AddTimer(1000, pushEscape, nullptr), 0);
    const Uint32 start = SDL_GetTicks();
    EXPECT_EQ(runMainLoop(), 0);
    const double seconds = (SDL_GetTicks() - start) / 1000.0;
    EXPECT_LE(titleFramesDrawn(), 60.0 * seconds + 2) << "in " << seconds << " s";
    game.keys[VkEscape] = false;
}

// To the process, as a signal from outside comes: SDL's timer thread itself blocks it.
Uint32 raiseQuitSignal(Uint32, void*)
{
    kill(getpid(), SIGTERM);
    return 0;
}

// The last test of the program, as a quit signal stays for the rest of it: while hidden the loop sleeps on
// the queue, and still ends when a signal comes, not only at the next event (here an ESC long after).
TEST_F(MainLoopTest, AQuitSignalEndsTheLoopAlsoWhileHidden)
{
    catchQuitSignals();
    SDL_GL_SetSwapInterval(0);
    pushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    ASSERT_NE(SDL_AddTimer(200, raiseQuitSignal, nullptr), 0);
    const SDL_TimerID late = SDL_AddTimer(20000, pushEscape, nullptr);
    EXPECT_EQ(runMainLoop(), 0);
    SDL_RemoveTimer(late);
    EXPECT_TRUE(quitSignalled());
    EXPECT_FALSE(game.keys[VkEscape]) << "the loop slept on until the ESC";
    active = true;
}

}  // namespace

namespace {

// The frames of the help's test: the hand-set clock is moved on by a frame each time the loop has swapped
// the one before, so that the loop always has a frame due; swaps are counted while the worker searches.
struct SearchWatch {
    std::atomic<int> lastSwaps{0};
    std::atomic<int> swapsWhileSearching{0};
    std::atomic<bool> sawSearch{false};
    std::atomic<bool> escaped{false};
    SDL_Window* window = nullptr;
};

Uint32 watchSearch(Uint32 interval, void* param)
{
    SearchWatch& w = *static_cast<SearchWatch*>(param);
    if (w.escaped)
        return 0;
    const int swaps = swapsSeen;
    if (swaps == w.lastSwaps)
        return interval;
    w.lastSwaps = swaps;
    const bool searching = helpSearching();
    w.sawSearch = w.sawSearch || searching;
    w.swapsWhileSearching += searching;
    // Enough frames seen during the search, or the search over: ESC.
    if (w.swapsWhileSearching >= 20 || (w.sawSearch && !searching)) {
        w.escaped = true;
        SDL_Event event = keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, SDL_GetWindowID(w.window));
        SDL_PushEvent(&event);
        return 0;
    }
    advanceFakeTime(17.0);
    return interval;
}

}  // namespace

// While the help's worker searches (for the hint H asked on a vast hall, far beyond a small arena), the loop
// goes on drawing its frames and swapping them: they are counted as swaps, not timed. A frame that waited
// for the search would swap once at most before the search is over.
TEST_F(MainLoopTest, FramesKeepTheirPaceWhileTheHelpSearches)
{
    ASSERT_TRUE(startHelp(size_t{32} << 20));
    stageScreen(ScreenStage{});
    putBoard(VastHall);
    push(SDL_KEYDOWN, SDLK_h);
    SearchWatch watch;
    watch.window = window;
    watch.lastSwaps = swapsSeen.load();
    advanceFakeTime(17.0);
    const SDL_TimerID timer = SDL_AddTimer(2, watchSearch, &watch);
    ASSERT_NE(timer, 0);
    EXPECT_EQ(runMainLoop(), 0);
    watch.escaped = true;
    SDL_RemoveTimer(timer);
    stopHelp();
    EXPECT_TRUE(watch.sawSearch);
    EXPECT_GE(watch.swapsWhileSearching, 5) << "the frames waited for the search";
}
