// Program entry: the command line, the clock, the sound cues, the start-up question, the window, the loop,
// the teardown.
#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "game/progress.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/quitsignal.h"
#include "platform/sound.h"
#include "shell/gamepad.h"
#include "shell/mainloop.h"
#include "shell/options.h"
#include "shell/window.h"

namespace {

// A standard descriptor the game was started without would be taken by the next file it opens: the X
// connection, say, which then gets the stderr lines written into its protocol stream. Each one that is
// closed is opened on /dev/null, before anything else is opened.
void keepStandardDescriptors()
{
    // In this order, the lowest free number is always the closed one that open takes.
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor)
        if (fcntl(descriptor, F_GETFD) == -1)
            open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
}

}  // namespace

int main(int argc, char** argv)
{
    keepStandardDescriptors();
    catchQuitSignals();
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
    int status = quitSignalled() ? 0 : 1;
    if (!quitSignalled() && createGameWindow("Mirvalde", width, height, 16, fullscreen)) {
        openGamepads();
        status = runMainLoop();
        closeGamepads();
        killGameWindow();
    }
    closeSound();
    SDL_Quit();
    return status;
}
