// The one game window on SDL: creation with its GL context and scene, size changes, teardown in order.
//
// The classic window steps and the SDL steps that stand for them:
//   register the window class "OpenGL"      SDL_InitSubSystem(SDL_INIT_VIDEO); unregister: SDL_QuitSubSystem
//   change the display mode to 800 x 600    an exact 800 x 600 mode from SDL_GetDisplayMode, set on the
//                                           window with SDL_SetWindowDisplayMode and SDL_WINDOW_FULLSCREEN;
//                                           restore: SDL_SetWindowFullscreen(window, 0)
//   hide / show the mouse cursor            SDL_ShowCursor
//   grow the client rectangle to the frame  nothing: SDL sizes a window by its client area
//   obtain / release the device context     SDL_GL_LoadLibrary / SDL_GL_UnloadLibrary (the display's GL)
//   choose the pixel format                 SDL_GL_SetAttribute for every field of the request
//   create the window, set the pixel format SDL_CreateWindow with SDL_WINDOW_OPENGL (SDL binds the closest
//                                           visual when it creates the window); destroy: SDL_DestroyWindow
//   create / delete the rendering context   SDL_GL_CreateContext / SDL_GL_DeleteContext
//   make the context current / none         SDL_GL_MakeCurrent(window, context) / SDL_GL_MakeCurrent(window, 0)
//   show, bring to front, focus             SDL_ShowWindow, SDL_RaiseWindow
#include "shell/window.h"

#include <SDL.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/camera.h"
#include "platform/messagebox.h"
#include "render/font.h"
#include "shell/scene.h"
#include "shell/xdesktop.h"
#include "shell/xerrors.h"

namespace {

// Handles of the window and its context; a null or false field is a step not (yet) taken.
struct GameWindow {
    bool fullscreen;        // the window is full screen, in its own display mode or the desktop's
    bool covering;          // with no window manager: the window itself covers the screen
    SDL_Rect windowed;      // the window's place and size before it covered the screen
    bool videoUp;           // SDL video runs (the window class is registered)
    bool glLoaded;          // the display's GL is loaded (the device context is held)
    SDL_Window* window;
    SDL_GLContext context;
};

GameWindow shell = {};

constexpr double Pi = 3.14159265358979323846;

// The step's text in the box; on its stderr line the cause noted inside the step, or else SDL's error,
// both taken before the teardown can replace them.
void failCreation(const char* text)
{
    char cause[256];
    takeNotedCause(cause);
    if (!cause[0])
        std::snprintf(cause, sizeof cause, "%s", SDL_GetError());
    killGameWindow();
    showMessage("ERROR", text, MessageIcon::Exclamation, cause);
}

// The pixel-format request: double-buffered RGBA with 16 colour bits, a 16-bit depth buffer, and no
// alpha, stencil, accumulation or extra buffers. The last column is the fall-back when the display has
// no 16-bit visual at all: any colour sizes, the rest unchanged.
struct PixelFormatField {
    SDL_GLattr attribute;
    int sixteenBit;
    int anyColour;
};

const PixelFormatField PixelFormatRequest[] = {
    {SDL_GL_RED_SIZE,         5,  0},
    {SDL_GL_GREEN_SIZE,       6,  0},
    {SDL_GL_BLUE_SIZE,        5,  0},
    {SDL_GL_BUFFER_SIZE,      16, 0},
    {SDL_GL_DOUBLEBUFFER,     1,  1},
    {SDL_GL_DEPTH_SIZE,       16, 16},
    {SDL_GL_ALPHA_SIZE,       0,  0},
    {SDL_GL_STENCIL_SIZE,     0,  0},
    {SDL_GL_ACCUM_RED_SIZE,   0,  0},
    {SDL_GL_ACCUM_GREEN_SIZE, 0,  0},
    {SDL_GL_ACCUM_BLUE_SIZE,  0,  0},
    {SDL_GL_ACCUM_ALPHA_SIZE, 0,  0},
};
static_assert(sizeof(PixelFormatRequest) / sizeof(PixelFormatRequest[0]) == 12, "every field of the request");

// False when SDL refuses an attribute.
bool requestPixelFormat(bool sixteenBitColour)
{
    bool ok = true;
    for (const PixelFormatField& field : PixelFormatRequest)
        ok = SDL_GL_SetAttribute(field.attribute, sixteenBitColour ? field.sixteenBit : field.anyColour) == 0 && ok;
    return ok;
}

// Only a mode of exactly the requested size counts; the colour depth is the one the display has.
bool findExactMode(int width, int height, int bits, SDL_DisplayMode* found)
{
    bool any = false;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0 || mode.w != width || mode.h != height)
            continue;
        if (!any || static_cast<int>(SDL_BITSPERPIXEL(mode.format)) == bits)
            *found = mode;
        any = true;
    }
    return any;
}

}  // namespace

bool createGameWindow(const char* title, int width, int height, int bits, bool fullscreen)
{
    shell.fullscreen = fullscreen;

    // Only a display a person can see will do: without one SDL would settle on its invisible offscreen
    // driver. SDL_VIDEODRIVER in the environment still chooses any driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland,KMSDRM");
    // An X error from here to the end of creation fails the step it came from, not the whole program.
    // Caught before SDL's video starts, so that SDL's video keeps the handler as the one it goes back to
    // when it closes its displays, and again after, in front of the handler SDL's video sets.
    catchXErrors();
    SDL_ClearError();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        forgetXDisplay();
        const char* display = std::getenv("DISPLAY");
        char cause[512];
        if (display)
            std::snprintf(cause, sizeof cause, "no display could be opened at DISPLAY=%s: %s", display, SDL_GetError());
        else
            std::snprintf(cause, sizeof cause, "no display could be opened, DISPLAY is not set: %s", SDL_GetError());
        showMessage("ERROR", "Failed To Register The Window Class.", MessageIcon::Exclamation, cause);
        return false;
    }
    shell.videoUp = true;
    catchXErrors();
    SDL_DisableScreenSaver();

    SDL_DisplayMode mode = {};
    if (shell.fullscreen && !findExactMode(width, height, bits, &mode)) {
        const Answer answer = askYesNo("Zelk GL",
                                       "The Requested Fullscreen Mode Is Not Supported By\n"
                                       "Your Video Card. Use Windowed Mode Instead?",
                                       MessageIcon::Exclamation);
        if (answer == Answer::Yes) {
            shell.fullscreen = false;
        } else {
            // No window exists; only SDL's video goes, which the process end would take anyway.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            forgetXDisplay();
            shell = GameWindow{};
            char cause[64];
            std::snprintf(cause, sizeof cause, "the display has no %d x %d mode", width, height);
            showMessage("ERROR", "Program Will Now Close.", MessageIcon::Stop, cause);
            return false;
        }
    }
    if (shell.fullscreen)
        SDL_ShowCursor(SDL_DISABLE);

    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        failCreation("Can't Create A GL Device Context.");
        return false;
    }
    shell.glLoaded = true;

    if (!requestPixelFormat(bits == 16)) {
        failCreation("Can't Find A Suitable PixelFormat.");
        return false;
    }
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN |
                         (shell.fullscreen ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_RESIZABLE);
    // The frame's top-left corner goes to the screen's top-left corner.
    shell.window = SDL_CreateWindow(title, 0, 0, width, height, flags);
    if (!shell.window && bits == 16) {
        // No 16-bit visual at all: take the closest the display has, as the classic format choice does.
        requestPixelFormat(false);
        shell.window = SDL_CreateWindow(title, 0, 0, width, height, flags);
    }
    if (!shell.window) {
        failCreation("Window Creation Error.");
        return false;
    }
    if (shell.fullscreen)
        SDL_SetWindowDisplayMode(shell.window, &mode);

    shell.context = SDL_GL_CreateContext(shell.window);
    if (!shell.context) {
        failCreation("Can't Create A GL Rendering Context.");
        return false;
    }
    if (SDL_GL_MakeCurrent(shell.window, shell.context) != 0) {
        failCreation("Can't Activate The GL Rendering Context.");
        return false;
    }
    // Frames then come at the display's rate; a driver without vsync lets the loop run free.
    SDL_GL_SetSwapInterval(1);

    SDL_ShowWindow(shell.window);
    SDL_RaiseWindow(shell.window);
    resizeScene(width, height);

    if (!startScene()) {
        failCreation("Initialization Failed.");
        return false;
    }
    releaseXErrors();
    return true;
}

void killGameWindow()
{
    // From here to the end of SDL's video an X error of a request about the window going away (a wake-up
    // sent to it from another thread, say) is of no interest; with Xlib's own handler it would end the game
    // with status 1 after a quit.
    if (shell.videoUp)
        catchXErrors();
    if (shell.fullscreen || shell.covering) {
        if (shell.window)
            SDL_SetWindowFullscreen(shell.window, 0);
        SDL_ShowCursor(SDL_ENABLE);
    }
    if (shell.context) {
        releaseScene();
        if (SDL_GL_MakeCurrent(shell.window, nullptr) != 0)
            showMessage("SHUTDOWN ERROR", "Release Of DC And RC Failed.", MessageIcon::Information, SDL_GetError());
        SDL_GL_DeleteContext(shell.context);
        shell.context = nullptr;
    }
    if (shell.glLoaded) {
        SDL_GL_UnloadLibrary();
        shell.glLoaded = false;
    }
    if (shell.window) {
        SDL_DestroyWindow(shell.window);
        shell.window = nullptr;
    }
    if (shell.videoUp) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        forgetXDisplay();
        shell.videoUp = false;
    }
    shell.fullscreen = false;
    shell.covering = false;
}

void resizeScene(int width, int height)
{
    if (height == 0)
        height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double aspect = static_cast<double>(width) / static_cast<double>(height);
    // 45 degrees up and down. A window taller than 4:3 would then see less from side to side than a 4:3
    // one and cut the board's edges; there the view opens upwards and downwards instead, so that it is as
    // wide as at 4:3. A 4:3 window and every wider one keep 45 degrees exactly.
    double fieldOfView = FieldOfView;
    if (width > 0 && aspect < NarrowestAspect) {
        const double halfWidthAt43 = std::tan(FieldOfView / 2.0 * Pi / 180.0) * NarrowestAspect;
        fieldOfView = 2.0 * std::atan(halfWidthAt43 / aspect) * 180.0 / Pi;
    }
    // The near plane is the single-precision 0.1, widened.
    gluPerspective(fieldOfView, aspect, static_cast<double>(0.1f), 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    fitTextToWindow(width, height);
}

void toggleFullscreen()
{
    if (!shell.window)
        return;
    if (shell.covering) {
        SDL_SetWindowPosition(shell.window, shell.windowed.x, shell.windowed.y);
        SDL_SetWindowSize(shell.window, shell.windowed.w, shell.windowed.h);
        SDL_ShowCursor(SDL_ENABLE);
        shell.covering = false;
    } else if (shell.fullscreen) {
        // SDL keeps the window's size and place from before, and puts the desktop's mode back after the
        // start-up's own 800 x 600. A window that started full screen may then be resized like any other.
        SDL_SetWindowFullscreen(shell.window, 0);
        SDL_SetWindowResizable(shell.window, SDL_TRUE);
        SDL_ShowCursor(SDL_ENABLE);
        shell.fullscreen = false;
    } else if (!windowManagerHoldsFullscreen(shell.window)) {
        // Nobody would take SDL's request, yet SDL would take the window for the screen's size. With no
        // window manager there is no frame either, and a window the screen's size is full screen.
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(shell.window), &screen) != 0)
            return;
        SDL_GetWindowPosition(shell.window, &shell.windowed.x, &shell.windowed.y);
        SDL_GetWindowSize(shell.window, &shell.windowed.w, &shell.windowed.h);
        SDL_SetWindowPosition(shell.window, screen.x, screen.y);
        SDL_SetWindowSize(shell.window, screen.w, screen.h);
        SDL_ShowCursor(SDL_DISABLE);
        shell.covering = true;
    } else if (SDL_SetWindowFullscreen(shell.window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        SDL_ShowCursor(SDL_DISABLE);
        shell.fullscreen = true;
    }
}

void swapGameWindow()
{
    if (shell.window)
        SDL_GL_SwapWindow(shell.window);
}

int displayRefreshRate()
{
    SDL_DisplayMode mode = {};
    const int display = shell.window ? SDL_GetWindowDisplayIndex(shell.window) : -1;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}
