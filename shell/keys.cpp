// Key translation table from SDL keys to Windows virtual-key codes, and the key table's one writer.
#include "shell/keys.h"

#include "game/state.h"

namespace {

struct KeyCode {
    SDL_Keycode key;
    int code;
};

// Letters and digits follow their own rule below; every other key the keyboard offers and the game
// might ever want sits here under its Windows code, so none collides with the eight the game reads.
const KeyCode KeyTable[] = {
    {SDLK_BACKSPACE,    0x08},
    {SDLK_TAB,          0x09},
    {SDLK_RETURN,       0x0D},
    {SDLK_KP_ENTER,     0x0D},
    {SDLK_PAUSE,        0x13},
    {SDLK_CAPSLOCK,     0x14},
    {SDLK_ESCAPE,       VkEscape},
    {SDLK_SPACE,        VkSpace},
    {SDLK_PAGEUP,       VkPageUp},
    {SDLK_PAGEDOWN,     VkPageDown},
    {SDLK_END,          0x23},
    {SDLK_HOME,         0x24},
    {SDLK_LEFT,         VkLeft},
    {SDLK_UP,           VkUp},
    {SDLK_RIGHT,        VkRight},
    {SDLK_DOWN,         VkDown},
    {SDLK_PRINTSCREEN,  0x2C},
    {SDLK_INSERT,       0x2D},
    {SDLK_DELETE,       0x2E},
    {SDLK_KP_0,         0x60},
    {SDLK_KP_1,         0x61},
    {SDLK_KP_2,         0x62},
    {SDLK_KP_3,         0x63},
    {SDLK_KP_4,         0x64},
    {SDLK_KP_5,         0x65},
    {SDLK_KP_6,         0x66},
    {SDLK_KP_7,         0x67},
    {SDLK_KP_8,         0x68},
    {SDLK_KP_9,         0x69},
    {SDLK_KP_MULTIPLY,  0x6A},
    {SDLK_KP_PLUS,      0x6B},
    {SDLK_KP_MINUS,     0x6D},
    {SDLK_KP_PERIOD,    0x6E},
    {SDLK_KP_DIVIDE,    0x6F},
    {SDLK_F1,           0x70},
    {SDLK_F2,           0x71},
    {SDLK_F3,           0x72},
    {SDLK_F4,           0x73},
    {SDLK_F5,           0x74},
    {SDLK_F6,           0x75},
    {SDLK_F7,           0x76},
    {SDLK_F8,           0x77},
    {SDLK_F9,           0x78},
    {SDLK_F10,          0x79},
    {SDLK_F11,          0x7A},
    {SDLK_F12,          0x7B},
    {SDLK_NUMLOCKCLEAR, 0x90},
    {SDLK_SCROLLLOCK,   0x91},
    {SDLK_LSHIFT,       0x10},
    {SDLK_RSHIFT,       0x10},
    {SDLK_LCTRL,        0x11},
    {SDLK_RCTRL,        0x11},
    {SDLK_LALT,         0x12},
    {SDLK_RALT,         0x12},
    {SDLK_LGUI,         0x5B},
    {SDLK_RGUI,         0x5C},
    {SDLK_APPLICATION,  0x5D},
    {SDLK_SEMICOLON,    0xBA},
    {SDLK_EQUALS,       0xBB},
    {SDLK_COMMA,        0xBC},
    {SDLK_MINUS,        0xBD},
    {SDLK_PERIOD,       0xBE},
    {SDLK_SLASH,        0xBF},
    {SDLK_BACKQUOTE,    0xC0},
    {SDLK_LEFTBRACKET,  0xDB},
    {SDLK_BACKSLASH,    0xDC},
    {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE,        0xDE},
};

// A key that went down and came up again before any frame was drawn would be lost to the game, which only
// reads the table while it draws: its release waits until one frame has seen it down.
struct KeyLatch {
    bool unseen[256];       // down since the last drawn frame
    bool releaseDue[256];   // came up before a frame saw it: clear after the next frame
};
KeyLatch latch = {};

}  // namespace

int virtualKeyOf(SDL_Keycode key)
{
    // Windows names letters by their capital and digits by themselves.
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    for (const KeyCode& row : KeyTable)
        if (row.key == key)
            return row.code;
    return 0;
}

void enterKeyEvent(const SDL_KeyboardEvent& event)
{
    const int code = virtualKeyOf(event.keysym.sym);
    if (code == 0)
        return;
    const bool down = event.type == SDL_KEYDOWN;
    // With Alt held, and for F10, Windows sends system key messages, which the game never sees. A release
    // always counts: a key let go while Alt is held would otherwise stay down for good.
    if (down && ((event.keysym.mod & KMOD_ALT) != 0 || event.keysym.sym == SDLK_F10))
        return;
    enterKeyState(code, down);
}

bool asksFullscreenSwitch(const SDL_KeyboardEvent& event)
{
    if (event.type != SDL_KEYDOWN || event.repeat)
        return false;
    const SDL_Keycode key = event.keysym.sym;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    return key == SDLK_F11 || (enter && (event.keysym.mod & KMOD_ALT) != 0);
}

bool asksMuteSwitch(const SDL_KeyboardEvent& event)
{
    return event.type == SDL_KEYDOWN && !event.repeat && event.keysym.sym == SDLK_m &&
           (event.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
}

void enterKeyState(int code, bool down)
{
    if (code <= 0 || code > 255)
        return;
    if (down) {
        game.keys[code] = true;
        latch.unseen[code] = true;
        latch.releaseDue[code] = false;
    } else if (latch.unseen[code]) {
        latch.releaseDue[code] = true;
    } else {
        game.keys[code] = false;
    }
}

void releaseAllKeys()
{
    for (int code = 1; code < 256; ++code)
        if (game.keys[code])
            enterKeyState(code, false);
}

void settleKeys()
{
    for (int code = 0; code < 256; ++code) {
        latch.unseen[code] = false;
        if (latch.releaseDue[code]) {
            latch.releaseDue[code] = false;
            game.keys[code] = false;
        }
    }
}
