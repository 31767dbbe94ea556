// Key translation into the key table: the codes the game reads, system keys left out, repeats uncounted,
// and the table's one writer.
#include <gtest/gtest.h>

#include <SDL.h>

#include "game/state.h"
#include "shell/keys.h"

namespace {

SDL_KeyboardEvent keyEvent(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0)
{
    SDL_KeyboardEvent event = {};
    event.type = type;
    event.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.repeat = repeat;
    event.keysym.sym = key;
    event.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.keysym.mod = mod;
    return event;
}

bool anyKeyDown()
{
    for (bool down : game.keys)
        if (down)
            return true;
    return false;
}

class KeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settleKeys();
        for (bool& down : game.keys)
            down = false;
    }
};

const struct { SDL_Keycode key; int code; } GameKeys[] = {
    {SDLK_ESCAPE,   VkEscape},
    {SDLK_SPACE,    VkSpace},
    {SDLK_PAGEUP,   VkPageUp},
    {SDLK_PAGEDOWN, VkPageDown},
    {SDLK_LEFT,     VkLeft},
    {SDLK_UP,       VkUp},
    {SDLK_RIGHT,    VkRight},
    {SDLK_DOWN,     VkDown},
};

TEST_F(KeysTest, EveryKeyTheGameReadsSetsAndClearsItsOwnEntry)
{
    for (const auto& k : GameKeys) {
        SCOPED_TRACE(SDL_GetKeyName(k.key));
        EXPECT_EQ(virtualKeyOf(k.key), k.code);
        enterKeyEvent(keyEvent(SDL_KEYDOWN, k.key));
        EXPECT_TRUE(game.keys[k.code]);
        int downCount = 0;
        for (bool down : game.keys)
            downCount += down;
        EXPECT_EQ(downCount, 1);
        settleKeys();  // a frame has seen it down
        enterKeyEvent(keyEvent(SDL_KEYUP, k.key));
        EXPECT_FALSE(anyKeyDown());
    }
}

TEST_F(KeysTest, NoOtherKeyLandsOnACodeTheGameReads)
{
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
        if (key == SDLK_UNKNOWN)
            continue;
        bool read = false;
        for (const auto& k : GameKeys)
            read = read || k.key == key;
        if (read)
            continue;
        const int code = virtualKeyOf(key);
        for (const auto& k : GameKeys)
            EXPECT_NE(code, k.code) << SDL_GetKeyName(key) << " lands on " << SDL_GetKeyName(k.key);
        EXPECT_LE(code, 255) << SDL_GetKeyName(key);
    }
    // A few under their Windows names, so that later screens can read them by the usual codes.
    EXPECT_EQ(virtualKeyOf(SDLK_a), 'A');
    EXPECT_EQ(virtualKeyOf(SDLK_z), 'Z');
    EXPECT_EQ(virtualKeyOf(SDLK_0), '0');
    EXPECT_EQ(virtualKeyOf(SDLK_RETURN), 0x0D);
    EXPECT_EQ(virtualKeyOf(SDLK_F1), 0x70);
}

TEST_F(KeysTest, AltHeldAndF10AreSystemKeysAndNotEntered)
{
    for (Uint16 alt : {KMOD_LALT, KMOD_RALT}) {
        enterKeyEvent(keyEvent(SDL_KEYDOWN, SDLK_LEFT, alt));
        enterKeyEvent(keyEvent(SDL_KEYDOWN, SDLK_SPACE, alt | KMOD_SHIFT));
    }
    enterKeyEvent(keyEvent(SDL_KEYDOWN, SDLK_F10));
    EXPECT_FALSE(anyKeyDown());

    // A key pressed plainly comes up when it is released with Alt held.
    for (Uint16 alt : {KMOD_LALT, KMOD_RALT}) {
        enterKeyEvent(keyEvent(SDL_KEYDOWN, SDLK_RIGHT));
        settleKeys();
        ASSERT_TRUE(game.keys[VkRight]);
        enterKeyEvent(keyEvent(SDL_KEYUP, SDLK_RIGHT, alt));
        EXPECT_FALSE(anyKeyDown());
    }
}

// Every key down, seen or not yet seen by a frame, comes up when the window loses the keyboard; a tap no frame
// has seen still counts for one frame.
TEST_F(KeysTest, ReleasingAllKeysClearsEveryEntryAndKeepsAnUnseenTapForOneFrame)
{
    enterKeyEvent(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    enterKeyState(0xFF, true);
    settleKeys();
    enterKeyEvent(keyEvent(SDL_KEYDOWN, SDLK_SPACE));  // not yet seen
    releaseAllKeys();
    EXPECT_FALSE(game.keys[VkLeft]);
    EXPECT_FALSE(game.keys[0xFF]);
    EXPECT_TRUE(game.keys[VkSpace]);
    settleKeys();
    EXPECT_FALSE(anyKeyDown());
}

TEST_F(KeysTest, RepeatsOfAHeldKeyChangeNothingAndOneReleaseClearsIt)
{
    enterKeyEvent(keyEvent(SDL_KEYDOWN, SDLK_UP));
    for (int i = 0; i < 5; ++i)
        enterKeyEvent(keyEvent(SDL_KEYDOWN, SDLK_UP, KMOD_NONE, 1));
    EXPECT_TRUE(game.keys[VkUp]);
    settleKeys();
    enterKeyEvent(keyEvent(SDL_KEYUP, SDLK_UP));
    EXPECT_FALSE(game.keys[VkUp]);
}

// A tap that begins and ends between two frames is held for exactly the next frame; a key a frame has
// already seen down comes up at once.
TEST_F(KeysTest, ATapBetweenFramesIsHeldForOneFrame)
{
    const struct {
        const char* what;
        Uint32 events[4];        // key events of UP before the frame, 0 for none
        bool heldInFrame;        // the entry as the frame reads it
        bool heldAfterFrame;     // the entry once the frame is settled
    } cases[] = {
        {"down, up",           {SDL_KEYDOWN, SDL_KEYUP, 0, 0},                     true,  false},
        {"down, up, down",     {SDL_KEYDOWN, SDL_KEYUP, SDL_KEYDOWN, 0},           true,  true},
        {"down, up, down, up", {SDL_KEYDOWN, SDL_KEYUP, SDL_KEYDOWN, SDL_KEYUP},   true,  false},
        {"down",               {SDL_KEYDOWN, 0, 0, 0},                             true,  true},
        {"nothing",            {0, 0, 0, 0},                                       false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (Uint32 type : c.events)
            if (type != 0)
                enterKeyEvent(keyEvent(type, SDLK_UP));
        EXPECT_EQ(game.keys[VkUp], c.heldInFrame);
        settleKeys();
        EXPECT_EQ(game.keys[VkUp], c.heldAfterFrame);
        // The next frame sees the same: a tap is never held twice.
        settleKeys();
        EXPECT_EQ(game.keys[VkUp], c.heldAfterFrame);
        enterKeyEvent(keyEvent(SDL_KEYUP, SDLK_UP));
        settleKeys();
        EXPECT_FALSE(anyKeyDown());
    }
}

TEST_F(KeysTest, TheOneWriterTakesEveryCodeOfTheTableAndNothingOutsideIt)
{
    for (int code : {1, 0x1B, 0x20, 0x28, 255}) {
        enterKeyState(code, true);
        EXPECT_TRUE(game.keys[code]) << code;
        settleKeys();
        enterKeyState(code, false);
        EXPECT_FALSE(anyKeyDown()) << code;
    }
    // 0 is "no code" (a key with none); the rest lie outside the table.
    for (int code : {0, -1, 256, 100000})
        enterKeyState(code, true);
    EXPECT_FALSE(anyKeyDown());
}

TEST(FullscreenSwitch, F11OrAltEnterGoingDownAndNoRepeatOrOtherKey)
{
    const struct {
        Uint32 type;
        SDL_Keycode key;
        Uint16 mod;
        Uint8 repeat;
        bool switches;
    } cases[] = {
        {SDL_KEYDOWN, SDLK_F11,       KMOD_NONE,  0, true},
        {SDL_KEYDOWN, SDLK_F11,       KMOD_SHIFT, 0, true},
        {SDL_KEYDOWN, SDLK_RETURN,    KMOD_LALT,  0, true},
        {SDL_KEYDOWN, SDLK_RETURN,    KMOD_RALT,  0, true},
        {SDL_KEYDOWN, SDLK_KP_ENTER,  KMOD_LALT,  0, true},
        {SDL_KEYDOWN, SDLK_F11,       KMOD_NONE,  1, false},  // held down: one switch, not one per repeat
        {SDL_KEYDOWN, SDLK_RETURN,    KMOD_LALT,  1, false},
        {SDL_KEYUP,   SDLK_F11,       KMOD_NONE,  0, false},
        {SDL_KEYUP,   SDLK_RETURN,    KMOD_LALT,  0, false},
        {SDL_KEYDOWN, SDLK_RETURN,    KMOD_NONE,  0, false},  // Enter alone is the game's
        {SDL_KEYDOWN, SDLK_RETURN,    KMOD_LCTRL, 0, false},
        {SDL_KEYDOWN, SDLK_F10,       KMOD_NONE,  0, false},
        {SDL_KEYDOWN, SDLK_F12,       KMOD_NONE,  0, false},
        {SDL_KEYDOWN, SDLK_SPACE,     KMOD_LALT,  0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << SDL_GetKeyName(c.key) << " mod " << c.mod << " repeat "
                                        << int(c.repeat) << (c.type == SDL_KEYUP ? " up" : " down"));
        EXPECT_EQ(asksFullscreenSwitch(keyEvent(c.type, c.key, c.mod, c.repeat)), c.switches);
    }
}

TEST(MuteSwitch, MGoingDownAloneOrWithShiftAndNoRepeatOrOtherKey)
{
    const struct {
        Uint32 type;
        SDL_Keycode key;
        Uint16 mod;
        Uint8 repeat;
        bool switches;
    } cases[] = {
        {SDL_KEYDOWN, SDLK_m, KMOD_NONE,   0, true},
        {SDL_KEYDOWN, SDLK_m, KMOD_LSHIFT, 0, true},
        {SDL_KEYDOWN, SDLK_m, KMOD_CAPS,   0, true},
        {SDL_KEYDOWN, SDLK_m, KMOD_NUM,    0, true},
        {SDL_KEYDOWN, SDLK_m, KMOD_NONE,   1, false},  // held: one switch
        {SDL_KEYUP,   SDLK_m, KMOD_NONE,   0, false},
        {SDL_KEYDOWN, SDLK_m, KMOD_LCTRL,  0, false},
        {SDL_KEYDOWN, SDLK_m, KMOD_RALT,   0, false},
        {SDL_KEYDOWN, SDLK_m, KMOD_LGUI,   0, false},
        {SDL_KEYDOWN, SDLK_n, KMOD_NONE,   0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << SDL_GetKeyName(c.key) << " mod " << c.mod << " repeat "
                                        << int(c.repeat) << (c.type == SDL_KEYUP ? " up" : " down"));
        EXPECT_EQ(asksMuteSwitch(keyEvent(c.type, c.key, c.mod, c.repeat)), c.switches);
    }
}

}  // namespace
