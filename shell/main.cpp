// Program entry: the clock, the sound cues, the start-up question, the window, the loop, the teardown.
#include <SDL.h>

#include "shell/clock.h"
#include "shell/mainloop.h"
#include "shell/messagebox.h"
#include "shell/sound.h"
#include "shell/window.h"

// GCC says the address sanitizer is on with a macro, clang with a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define MIRVALDE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIRVALDE_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(MIRVALDE_ADDRESS_SANITIZER)
#include <dlfcn.h>
#include <link.h>

#include <cstring>

// Only in the address-sanitizer build: Mesa's driver stays loaded until the process ends. Leaving SDL's
// video closes the X connection, on which Mesa unloads its driver; the leak check at exit would then find
// the driver's own allocations with no module to trace them to, and no suppression could tell them apart
// from the game's. Every other library is closed as usual.
extern "C" int dlclose(void* handle) noexcept
{
    link_map* library = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &library) == 0 && library && std::strstr(library->l_name, "_dri.so"))
        return 0;
    using Close = int (*)(void*);
    static const Close close = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "dlclose"));
    return close(handle);
}
#endif

int main(int, char**)
{
    clockInit();  // time zero of the run comes before the question, so answering it takes game time
    openSound();

    // Only an explicit No gives the window; a box that cannot be shown means full screen.
    const Answer answer =
        askYesNo("Start FullScreen?", "Would You Like To Run In Fullscreen Mode?", MessageIcon::Question);
    const bool fullscreen = answer != Answer::No;
    const int width = fullscreen ? 800 : 640;
    const int height = fullscreen ? 600 : 480;

    int status = 0;
    if (createGameWindow("Mirvalde", width, height, 16, fullscreen)) {
        status = runMainLoop();
        killGameWindow();
    }
    closeSound();
    SDL_Quit();
    return status;
}
