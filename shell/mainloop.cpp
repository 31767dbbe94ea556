// The message and frame loop, and the event handler that keeps the key table (from the keyboard and the
// gamepads), `active` and the projection.
#include "shell/mainloop.h"

#include <SDL.h>

#include <cmath>

#include "game/screen.h"
#include "game/state.h"
#include "platform/clock.h"
#include "platform/quitsignal.h"
#include "platform/sound.h"
#include "screens/dispatcher.h"
#include "shell/gamepad.h"
#include "shell/keys.h"
#include "shell/pacing.h"
#include "shell/window.h"

bool active = true;

namespace {

// How long a hidden game sleeps on its queue at most: the delay a quit signal may see.
constexpr int QuitSignalWaitMs = 100;

void resizeToDrawable(const SDL_WindowEvent& event)
{
    int width = event.data1;
    int height = event.data2;
    // The GL viewport counts pixels, which differ from window units on a scaled display.
    if (SDL_Window* window = SDL_GetWindowFromID(event.windowID))
        SDL_GL_GetDrawableSize(window, &width, &height);
    resizeScene(width, height);
}

void postQuit()
{
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// The one callback of the game: stands where the window procedure stood.
void handleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            resizeToDrawable(event.window);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // An unmapped window is as unseen as a minimized one.
            active = false;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            active = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            active = true;
            // A restore brings no size change of its own, so the projection is renewed here.
            resizeToDrawable(event.window);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            // The window stays; the quit ends the loop once the events queued before it are handled.
            postQuit();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The releases of keys held now go to another window: none of them may stay down.
            releaseAllKeys();
            break;
        default:
            break;  // focus changes leave `active` alone
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The switch works on every screen, beside whatever the screen makes of the key.
        if (asksFullscreenSwitch(event.key))
            toggleFullscreen();
        // On the password page M is a letter.
        if (asksMuteSwitch(event.key) && currentScreen() != Screen::Password)
            setMuted(!soundMuted());
        enterKeyEvent(event.key);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        enterPadEvent(event);
        break;
    default:
        break;
    }
}

}  // namespace

int runMainLoop()
{
    // The close request is ours to turn into a quit, queued behind what came before it.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Without SDL's end-of-batch marker every poll sees the live queue, so events posted while the
    // queue drains (the quit above among them) are still taken before the next frame.
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
    SDL_DisableScreenSaver();
    // Where the swap does not wait for the display, the loop waits out the rest of each frame itself: the
    // per-frame steps (the backdrop, the tilt) then keep one speed, and an idle screen costs little.
    FramePace pace;
    startPacing(&pace, displayRefreshRate(), clockMillis());
    SDL_Event event;
    for (;;) {
        if (quitSignalled())
            return 0;
        if (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT)
                return 0;
            handleEvent(event);
            continue;
        }
        if (active) {
            // Until the frame is due the loop waits on the queue, so an event is taken as it comes and
            // seen by the next frame, at most a frame later.
            const double waitMs = msUntilFrame(pace, clockMillis());
            if (waitMs > 0.0) {
                if (game.keys[VkEscape])
                    return 0;
                SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(waitMs)));
                continue;
            }
            drawFrame();
        }
        // ESC ends the game before the frame just drawn is shown.
        if (game.keys[VkEscape])
            return 0;
        // A key tapped since the last frame has now been seen down once, and its release takes effect.
        if (active)
            settleKeys();
        swapGameWindow();
        if (active)
            scheduleNextFrame(&pace, clockMillis());
        // Nothing is drawn while the window is hidden or minimized, so the loop sleeps until the next
        // event instead of spinning on an empty queue; a quit signal wakes no wait, so it looks for one now
        // and then.
        if (!active)
            while (!quitSignalled() && !SDL_WaitEventTimeout(nullptr, QuitSignalWaitMs)) {
            }
    }
}
