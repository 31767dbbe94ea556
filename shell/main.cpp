// Program entry: the clock, the sound cues, the start-up question, the window, the loop, the teardown.
#include <SDL.h>

#include "shell/clock.h"
#include "shell/mainloop.h"
#include "shell/messagebox.h"
#include "shell/sound.h"
#include "shell/window.h"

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
