// The gamepad on SDL's virtual joystick, through the game's own event handler: each button and stick
// direction on its key, the stick's dead zone and hysteresis, pads plugged in and out at any time.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "game/state.h"
#include "shell/gamepad.h"
#include "shell/keys.h"
#include "shell/mainloop.h"
#include "shell/window.h"
#include "support/fakeclock.h"
#include "support/support.h"

namespace {

// The codes of the entries that are down.
std::vector<int> keysDown()
{
    std::vector<int> down;
    for (int code = 0; code < 256; ++code)
        if (game.keys[code])
            down.push_back(code);
    return down;
}

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL holds back a pad's presses while no window of the program has the keyboard focus, and the
        // test's window may lose it to another test's window on the same display; the player's has it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        useFakeClock();
        ASSERT_TRUE(createGameWindow("Mirvalde", 640, 480, 16, false));
        openGamepads();
        ASSERT_EQ(SDL_NumJoysticks(), 0) << "a real pad is plugged in";
        handleEvents();
        for (bool& down : game.keys)
            down = false;
    }

    void TearDown() override
    {
        for (int index = SDL_NumJoysticks() - 1; index >= 0; --index)
            SDL_JoystickDetachVirtual(index);
        closeGamepads();
        killGameWindow();
        for (bool& down : game.keys)
            down = false;
    }

    // Plugs in a virtual pad with every button and axis of a game controller; returns its joystick, which
    // sets its buttons and axes.
    SDL_Joystick* plugIn()
    {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        EXPECT_TRUE(SDL_IsGameController(index));
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        handleEvents();
        // The game opened it on its added-device event: the same joystick, opened once more, is the test's.
        SDL_Joystick* joystick = SDL_JoystickFromInstanceID(id);
        EXPECT_NE(joystick, nullptr) << "the game did not open the pad";
        return joystick;
    }

    static void unplug(SDL_Joystick* joystick)
    {
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == id) {
                ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
            }
        }
    }

    // Everything the pads did goes through the game's loop, which takes every queued event before it
    // ends on the quit posted behind them.
    static void handleEvents()
    {
        SDL_PumpEvents();
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 1);
        ASSERT_EQ(runMainLoop(), 0);
        // As a frame would: what went down has been seen, so a release takes effect at once.
        settleKeys();
    }

    // A key of the keyboard going down (or, with `repeat`, held), queued for the next handleEvents.
    static void pushKeyDown(SDL_Keycode sym, Uint8 repeat = 0)
    {
        SDL_Event key = {};
        key.type = SDL_KEYDOWN;
        key.key.type = SDL_KEYDOWN;
        key.key.state = SDL_PRESSED;
        key.key.repeat = repeat;
        key.key.keysym.sym = sym;
        key.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        ASSERT_EQ(SDL_PushEvent(&key), 1);
    }

    static void button(SDL_Joystick* pad, SDL_GameControllerButton which, bool down)
    {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, which, down ? 1 : 0), 0);
        handleEvents();
    }

    static void axis(SDL_Joystick* pad, SDL_GameControllerAxis which, int value)
    {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, which, static_cast<Sint16>(value)), 0);
        handleEvents();
    }
};

TEST_F(GamepadTest, EveryButtonStandsForItsKeyAndOnlyThatOne)
{
    SDL_Joystick* pad = plugIn();
    ASSERT_NE(pad, nullptr);
    const struct { SDL_GameControllerButton button; int code; } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT,     0x25},
        {SDL_CONTROLLER_BUTTON_DPAD_UP,       0x26},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT,    0x27},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN,     0x28},
        {SDL_CONTROLLER_BUTTON_A,             0x20},
        {SDL_CONTROLLER_BUTTON_START,         0x20},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER,  0x21},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x22},
        {SDL_CONTROLLER_BUTTON_BACK,          0x1B},
        {SDL_CONTROLLER_BUTTON_Y,             0x48},  // H: the hint
        {SDL_CONTROLLER_BUTTON_B,             0},  // the rest stand for nothing
        {SDL_CONTROLLER_BUTTON_X,             0},
        {SDL_CONTROLLER_BUTTON_GUIDE,         0},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK,     0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        button(pad, c.button, true);
        EXPECT_EQ(keysDown(), c.code ? std::vector<int>{c.code} : std::vector<int>{});
        button(pad, c.button, false);
        EXPECT_EQ(keysDown(), std::vector<int>{});
    }
}

TEST_F(GamepadTest, StickPressesHalfWayOutAndLetsGoOnlyBackWithinAQuarter)
{
    SDL_Joystick* pad = plugIn();
    ASSERT_NE(pad, nullptr);
    // One stick movement after the other, with what the arrows are then.
    const struct { SDL_GameControllerAxis axis; int value; std::vector<int> down; } steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX,  6000,   {}},      // resting off centre: the dead zone
        {SDL_CONTROLLER_AXIS_LEFTX,  16000,  {}},
        {SDL_CONTROLLER_AXIS_LEFTX,  16500,  {0x27}},  // half way out: RIGHT
        {SDL_CONTROLLER_AXIS_LEFTX,  9000,   {0x27}},  // drifting back, still beyond a quarter
        {SDL_CONTROLLER_AXIS_LEFTX,  16500,  {0x27}},
        {SDL_CONTROLLER_AXIS_LEFTX,  8000,   {}},      // within a quarter: let go
        {SDL_CONTROLLER_AXIS_LEFTX,  12000,  {}},      // not yet pressed again
        {SDL_CONTROLLER_AXIS_LEFTX,  32767,  {0x27}},
        {SDL_CONTROLLER_AXIS_LEFTX,  -32768, {0x25}},  // flicked across: RIGHT up, LEFT down
        {SDL_CONTROLLER_AXIS_LEFTY,  -20000, {0x25, 0x26}},  // up and left: both arrows, as two keys
        {SDL_CONTROLLER_AXIS_LEFTX,  -9000,  {0x25, 0x26}},
        {SDL_CONTROLLER_AXIS_LEFTX,  0,      {0x26}},
        {SDL_CONTROLLER_AXIS_LEFTY,  20000,  {0x28}},  // y grows downwards
        {SDL_CONTROLLER_AXIS_LEFTY,  0,      {}},
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767,  {}},      // the right stick and the triggers stand for nothing
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, {}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(SDL_GameControllerGetStringForAxis(s.axis)) + " at " + std::to_string(s.value));
        axis(pad, s.axis, s.value);
        EXPECT_EQ(keysDown(), s.down);
    }
}

TEST_F(GamepadTest, AKeyHeldByTwoInputsOfAPadStaysDownUntilBothLetGo)
{
    SDL_Joystick* pad = plugIn();
    ASSERT_NE(pad, nullptr);
    button(pad, SDL_CONTROLLER_BUTTON_A, true);
    button(pad, SDL_CONTROLLER_BUTTON_START, true);
    button(pad, SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(game.keys[0x20]);
    button(pad, SDL_CONTROLLER_BUTTON_START, false);
    EXPECT_FALSE(game.keys[0x20]);

    button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    axis(pad, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_TRUE(game.keys[0x25]);
    axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_FALSE(game.keys[0x25]);

    // The keyboard and the pad share the one entry: a pad let go clears a key the keyboard holds, until the
    // keyboard's next repeat sets it again.
    pushKeyDown(SDLK_UP);
    button(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    button(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    EXPECT_FALSE(game.keys[0x26]);
    pushKeyDown(SDLK_UP, 1);
    handleEvents();
    EXPECT_TRUE(game.keys[0x26]);
}

TEST_F(GamepadTest, PadsComeAndGoAtAnyTimeAndTakeTheirKeysWithThem)
{
    SDL_Joystick* first = plugIn();
    SDL_Joystick* second = plugIn();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    button(first, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    button(first, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    axis(second, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    EXPECT_EQ(keysDown(), (std::vector<int>{0x22, 0x26, 0x27}));

    // Pulled out mid-press: its keys go up, the other pad's stay.
    unplug(first);
    handleEvents();
    EXPECT_EQ(keysDown(), std::vector<int>{0x26});

    // Plugged in again, it works as before; then the other goes too.
    SDL_Joystick* again = plugIn();
    ASSERT_NE(again, nullptr);
    button(again, SDL_CONTROLLER_BUTTON_BACK, true);
    EXPECT_EQ(keysDown(), (std::vector<int>{0x1B, 0x26}));
    unplug(second);
    handleEvents();
    EXPECT_EQ(keysDown(), std::vector<int>{0x1B});
    unplug(again);
    handleEvents();
    EXPECT_EQ(keysDown(), std::vector<int>{});

    // With no pad left the keyboard goes on as ever.
    pushKeyDown(SDLK_SPACE);
    handleEvents();
    EXPECT_EQ(keysDown(), std::vector<int>{0x20});
}

}  // namespace
