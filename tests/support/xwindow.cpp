// Test helper: a window's X side taken away behind SDL's back. Apart from the tests, as Xlib's names
// (Screen, say) meet the game's own.
#include "support/xwindow.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

bool destroyXWindowBehindSdl(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    XDestroyWindow(info.info.x11.display, info.info.x11.window);
    XSync(info.info.x11.display, False);
    return true;
}
