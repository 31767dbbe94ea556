// The X desktop on Xlib: the window manager looked for through the Xlib that SDL has loaded, as the X error
// handlers are (a system without X still starts).
#include "shell/xdesktop.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using InternAtom = Atom (*)(Display*, const char*, Bool);
using GetWindowProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                  unsigned long*, unsigned char**);
using Free = int (*)(void*);

}  // namespace

bool windowManagerHoldsFullscreen(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib)
        return true;
    auto internAtom = reinterpret_cast<InternAtom>(SDL_LoadFunction(xlib, "XInternAtom"));
    auto getProperty = reinterpret_cast<GetWindowProperty>(SDL_LoadFunction(xlib, "XGetWindowProperty"));
    auto release = reinterpret_cast<Free>(SDL_LoadFunction(xlib, "XFree"));
    bool found = true;  // what cannot be asked is left to SDL
    if (internAtom && getProperty && release) {
        Display* display = info.info.x11.display;
        // Only an existing atom can be set on the root window: none at all means no window manager ever ran.
        const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        found = check != None &&
                getProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                            &count, &after, &data) == Success &&
                type == XA_WINDOW && count == 1;
        if (data)
            release(data);
    }
    SDL_UnloadObject(xlib);
    return found;
}
