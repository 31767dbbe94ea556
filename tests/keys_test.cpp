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
        for (bool& down : game.keys)
            down = false;
    }
};

const struct { SDL_Keycode key; int code; } GameKeys[] = {
    {SDLK_ESCAPE,   0x1B},
    {SDLK_SPACE,    0x20},
    {SDLK_PAGEUP,   0x21},
    {SDLK_PAGEDOWN, 0x22},
    {SDLK_LEFT,     0x25},
    {SDLK_UP,       0x26},
    {SDLK_RIGHT,    0x27},
    {SDLK_DOWN,     0x28},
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
        EXPECT_TRUE(code < 0x1B || (code > 0x1B && code < 0x20) || code > 0x28) << SDL_GetKeyName(key);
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

    // A key pressed plainly and released with Alt held stays down, as the release never reached the game.
    enterKeyEvent(keyEvent(SDL_KEYDOWN, SDLK_RIGHT));
    enterKeyEvent(keyEvent(SDL_KEYUP, SDLK_RIGHT, KMOD_LALT));
    EXPECT_TRUE(game.keys[0x27]);
    enterKeyEvent(keyEvent(SDL_KEYDOWN, SDLK_RIGHT));
    enterKeyEvent(keyEvent(SDL_KEYUP, SDLK_RIGHT));
    EXPECT_FALSE(game.keys[0x27]);
}

TEST_F(KeysTest, RepeatsOfAHeldKeyChangeNothingAndOneReleaseClearsIt)
{
    enterKeyEvent(keyEvent(SDL_KEYDOWN, SDLK_UP));
    for (int i = 0; i < 5; ++i)
        enterKeyEvent(keyEvent(SDL_KEYDOWN, SDLK_UP, KMOD_NONE, 1));
    EXPECT_TRUE(game.keys[0x26]);
    enterKeyEvent(keyEvent(SDL_KEYUP, SDLK_UP));
    EXPECT_FALSE(game.keys[0x26]);
}

TEST_F(KeysTest, TheOneWriterTakesEveryCodeOfTheTableAndNothingOutsideIt)
{
    for (int code : {1, 0x1B, 0x20, 0x28, 255}) {
        enterKeyState(code, true);
        EXPECT_TRUE(game.keys[code]) << code;
        enterKeyState(code, false);
        EXPECT_FALSE(anyKeyDown()) << code;
    }
    // 0 is "no code" (a key with none); the rest lie outside the table.
    for (int code : {0, -1, 256, 100000})
        enterKeyState(code, true);
    EXPECT_FALSE(anyKeyDown());
}

}  // namespace
