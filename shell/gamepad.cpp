// The gamepad: the d-pad and the left stick as the arrow keys, A and Start as SPACE, the shoulder buttons
// as Page Up and Page Down, Back as ESC, entered into the key table as the keyboard enters its keys.
//
// One entry per code serves the keyboard and every pad: whichever lets go of a key last clears it, so a
// pad released while the keyboard holds the same key clears the entry until the keyboard's next repeat
// sets it again (a held key repeats), as a second keyboard would. Within one pad, an entry is cleared
// only when none of the pad's own inputs for it is held: letting go of the d-pad while the stick still
// points the same way keeps the arrow down.
#include "shell/gamepad.h"

#include <cstdint>

#include "game/state.h"
#include "shell/keys.h"

namespace {

enum class PadInput { Button, StickLow, StickHigh };  // a button; an axis towards its low or high end

struct PadSource {
    PadInput input;
    int index;   // the SDL button or axis
    int code;    // the virtual-key code it stands for
};

// SDL's stick axes grow to the right and downwards, as the board's x and z do.
const PadSource PadTable[] = {
    {PadInput::Button,    SDL_CONTROLLER_BUTTON_DPAD_LEFT,     VkLeft},
    {PadInput::Button,    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,    VkRight},
    {PadInput::Button,    SDL_CONTROLLER_BUTTON_DPAD_UP,       VkUp},
    {PadInput::Button,    SDL_CONTROLLER_BUTTON_DPAD_DOWN,     VkDown},
    {PadInput::StickLow,  SDL_CONTROLLER_AXIS_LEFTX,           VkLeft},
    {PadInput::StickHigh, SDL_CONTROLLER_AXIS_LEFTX,           VkRight},
    {PadInput::StickLow,  SDL_CONTROLLER_AXIS_LEFTY,           VkUp},
    {PadInput::StickHigh, SDL_CONTROLLER_AXIS_LEFTY,           VkDown},
    {PadInput::Button,    SDL_CONTROLLER_BUTTON_A,             VkSpace},
    {PadInput::Button,    SDL_CONTROLLER_BUTTON_START,         VkSpace},
    {PadInput::Button,    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,  VkPageUp},
    {PadInput::Button,    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, VkPageDown},
    {PadInput::Button,    SDL_CONTROLLER_BUTTON_BACK,          VkEscape},
    {PadInput::Button,    SDL_CONTROLLER_BUTTON_Y,             VkH},
};
constexpr int SourceCount = sizeof(PadTable) / sizeof(PadTable[0]);
static_assert(SourceCount == 14, "four d-pad arrows, four stick directions, six buttons");
static_assert(SourceCount <= 32, "a pad's held inputs fit one mask");

// The stick's dead zone with hysteresis, in SDL's axis units (32767 full out): a direction is pressed
// half way out and let go only back within a quarter, so a stick resting near either mark doesn't chatter.
constexpr int StickPress = 16384;
constexpr int StickRelease = 8192;

// Pads beyond this many are not opened; their events never come.
constexpr int MostPads = 4;

struct PadSlot {
    SDL_GameController* controller;  // null: the slot is free
    SDL_JoystickID id;
    uint32_t held;                   // bit i: PadTable[i] is held
};

struct Gamepads {
    bool supportUp;
    PadSlot slots[MostPads];
};

Gamepads pads = {};

PadSlot* findPad(SDL_JoystickID id)
{
    for (PadSlot& slot : pads.slots)
        if (slot.controller && slot.id == id)
            return &slot;
    return nullptr;
}

bool holdsCode(uint32_t held, int code)
{
    for (int i = 0; i < SourceCount; ++i)
        if ((held & (1u << i)) != 0 && PadTable[i].code == code)
            return true;
    return false;
}

// The key table hears of a change only when the pad's hold on the code changes.
void setSource(PadSlot& slot, int source, bool down)
{
    const uint32_t bit = 1u << source;
    if (((slot.held & bit) != 0) == down)
        return;
    const int code = PadTable[source].code;
    const bool before = holdsCode(slot.held, code);
    slot.held = down ? slot.held | bit : slot.held & ~bit;
    const bool after = holdsCode(slot.held, code);
    if (after != before)
        enterKeyState(code, after);
}

void letGoOfEverything(PadSlot& slot)
{
    for (int i = 0; i < SourceCount; ++i)
        setSource(slot, i, false);
}

void addPad(int deviceIndex)
{
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || findPad(id))
        return;  // gone again already, or added twice (once at start-up, once by the event)
    PadSlot* free = nullptr;
    for (PadSlot& slot : pads.slots)
        if (!slot.controller && !free)
            free = &slot;
    if (!free)
        return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex))
        *free = PadSlot{controller, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)), 0};
}

void removePad(SDL_JoystickID id)
{
    PadSlot* slot = findPad(id);
    if (!slot)
        return;
    // SDL lets go of a leaving pad's buttons and centres its sticks first; whatever it missed goes here.
    letGoOfEverything(*slot);
    SDL_GameControllerClose(slot->controller);
    *slot = PadSlot{};
}

void enterButton(PadSlot& slot, int button, bool down)
{
    for (int i = 0; i < SourceCount; ++i)
        if (PadTable[i].input == PadInput::Button && PadTable[i].index == button)
            setSource(slot, i, down);
}

void enterAxis(PadSlot& slot, int axis, int value)
{
    for (int i = 0; i < SourceCount; ++i) {
        const PadSource& source = PadTable[i];
        if (source.input == PadInput::Button || source.index != axis)
            continue;
        const int reach = source.input == PadInput::StickLow ? -value : value;
        const bool held = (slot.held & (1u << i)) != 0;
        if (!held && reach >= StickPress)
            setSource(slot, i, true);
        else if (held && reach < StickRelease)
            setSource(slot, i, false);
    }
}

}  // namespace

void openGamepads()
{
    pads.supportUp = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void closeGamepads()
{
    for (PadSlot& slot : pads.slots)
        if (slot.controller)
            removePad(slot.id);
    if (pads.supportUp)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    pads.supportUp = false;
}

void enterPadEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        addPad(event.cdevice.which);  // a device index here, an instance id everywhere else
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        removePad(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (PadSlot* slot = findPad(event.cbutton.which))
            enterButton(*slot, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (PadSlot* slot = findPad(event.caxis.which))
            enterAxis(*slot, event.caxis.axis, event.caxis.value);
        break;
    default:
        break;
    }
}
