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
    void* xlib;                     // null: Xlib not loaded, nothing is set
    SetErrorHandler setError;
    SetIoErrorHandler setIoError;
    bool catching;                  // protocol errors are ignored
    XErrorHandler xlibDefault;      // Xlib's own handler: reports and ends the program
    XErrorHandler previousError;    // the handler catchXErrors stepped in front of
    XIOErrorHandler previousIoError;
};

XHandlers handlers = {};

// SDL's window and context calls check their own results (the context creation even catches its own
// errors around the request); an error of a request nobody checks, such as the driver probe SDL makes
// when it loads GL, shows up in the step that then fails. Outside that, an error is Xlib's to report.
// SDL's video keeps this handler as the one to go back to, and does so just before it closes its
// displays: an error still on its way then (a wake-up SDL sent to the window from another connection,
// say) is ignored too while the game is being torn down.
int takeError(Display* display, XErrorEvent* error)
{
    if (handlers.catching || !handlers.xlibDefault)
        return 0;
    return handlers.xlibDefault(display, error);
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
        // Before SDL's video starts no driver is chosen yet; on any other driver than X11 the handlers
        // are set in a library nobody uses.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && std::strcmp(driver, "x11") != 0)
            return;
        // The same library SDL loads, so the handlers are the ones its displays use.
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
        // Setting none puts Xlib's own handler in place, which the next call hands back.
        setError(nullptr);
        handlers.xlibDefault = setError(takeError);
        handlers.previousError = handlers.xlibDefault;
        handlers.catching = true;
        return;
    }
    // SDL's video, once started, puts a handler of its own in front of this one; it steps aside until
    // releaseXErrors.
    const XErrorHandler current = handlers.setError(takeError);
    if (current != takeError)
        handlers.previousError = current;
    handlers.catching = true;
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
    handlers.setError(handlers.xlibDefault);
    handlers.setIoError(handlers.previousIoError);
    SDL_UnloadObject(handlers.xlib);
    handlers = XHandlers{};
}
