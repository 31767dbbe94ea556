// Program entry: the command line, the clock, the sound cues, the start-up question, the window, the loop,
// the teardown.
#include <SDL.h>

#include <cstdio>

#include "game/progress.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/sound.h"
#include "shell/gamepad.h"
#include "shell/mainloop.h"
#include "shell/options.h"
#include "shell/window.h"

int main(int argc, char** argv)
{
    // Help, the version and a misused command line are answered before anything opens.
    const Options options = readOptions(argc, argv);
    if (options.request != Request::Play)
        return answerOptions(options, stdout, stderr);

    clockInit();  // time zero of the run comes before the question, so answering it takes game time
    setMuted(options.mute);
    openSound();
    recallProgress();

    // No, or a box closed by its title bar, gives the window: closing a question is the smaller step. A
    // box that cannot be shown at all means full screen.
    bool fullscreen = options.mode == StartMode::Fullscreen;
    if (options.mode == StartMode::Ask) {
        const Answer answer = askYesNo("Start FullScreen?", "Would You Like To Run In Fullscreen Mode?",
                                       MessageIcon::Question);
        fullscreen = answer != Answer::No && answer != Answer::Closed;
    }
    const int width = fullscreen ? 800 : 640;
    const int height = fullscreen ? 600 : 480;

    // A start that failed has shown its message; a script that started the game sees the failure too.
    int status = 1;
    if (createGameWindow("Mirvalde", width, height, 16, fullscreen)) {
        openGamepads();
        status = runMainLoop();
        closeGamepads();
        killGameWindow();
    }
    closeSound();
    SDL_Quit();
    return status;
}
