// X errors on Xlib: handlers set through the Xlib that SDL has loaded, around window creation and for play.
//
// SDL opens Xlib at run time rather than linking it, so the game does the same: a system without X, where
// SDL runs on Wayland, still starts. Xlib's own handlers print several lines and call exit(1) from wherever
// the error arrives, in the middle of SDL's window or context creation, which leaves no way to tear down
// or to show a message.
#include "shell/xerrors.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstring>

namespace {

using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
using SetIoErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);

struct XHandlers {
    void* xlib;                     // null: not on X11, nothing is set
    SetErrorHandler setError;
    SetIoErrorHandler setIoError;
    bool catching;                  // protocol errors are ignored
    XErrorHandler previousError;
    XIOErrorHandler previousIoError;
};

XHandlers handlers = {};

// SDL's window and context calls check their own results (the context creation even catches its own
// errors around the request); an error of a request nobody checks, such as the driver probe SDL makes
// when it loads GL, shows up in the step that then fails.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

// Xlib ends the process whatever this returns; nothing of the display can be used any more, so the game
// only says why and goes.
int reportLostDisplay(Display*)
{
    static const char line[] = "ERROR: The Connection To The Display Was Lost.\n";
    const ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
    (void)written;
    _exit(1);
}

}  // namespace

void catchXErrors()
{
    if (!handlers.xlib) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::strcmp(driver, "x11") != 0)
            return;
        // The same library SDL has loaded, so the handlers are the ones its display uses.
        void* xlib = SDL_LoadObject("libX11.so.6");
        if (!xlib)
            return;
        auto setError = reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(xlib, "XSetErrorHandler"));
        auto setIoError = reinterpret_cast<SetIoErrorHandler>(SDL_LoadFunction(xlib, "XSetIOErrorHandler"));
        if (!setError || !setIoError) {
            SDL_UnloadObject(xlib);
            return;
        }
        handlers.xlib = xlib;
        handlers.setError = setError;
        handlers.setIoError = setIoError;
        handlers.previousIoError = setIoError(reportLostDisplay);
    }
    if (!handlers.catching) {
        handlers.previousError = handlers.setError(ignoreError);
        handlers.catching = true;
    }
}

void releaseXErrors()
{
    if (!handlers.catching)
        return;
    handlers.setError(handlers.previousError);
    handlers.catching = false;
}

void forgetXDisplay()
{
    if (!handlers.xlib)
        return;
    releaseXErrors();
    handlers.setIoError(handlers.previousIoError);
    SDL_UnloadObject(handlers.xlib);
    handlers = XHandlers{};
}
