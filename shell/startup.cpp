// The run after the command line: start, question, window, loop, teardown.
#include "shell/startup.h"

#include <SDL.h>

#include "game/help.h"
#include "game/progress.h"
#include "platform/clock.h"
#include "platform/quitsignal.h"
#include "platform/sound.h"
#include "shell/gamepad.h"
#include "shell/mainloop.h"
#include "shell/window.h"

void startRun(const Options& options)
{
    clockInit();
    setMuted(options.mute);
    openSound();
    recallProgress();
}

WindowMode chooseWindowMode(StartMode mode, Answer answer)
{
    const bool fullscreen =
        mode == StartMode::Fullscreen || (mode == StartMode::Ask && answer != Answer::No && answer != Answer::Closed);
    return fullscreen ? WindowMode{true, 800, 600} : WindowMode{false, 640, 480};
}

Answer askStartQuestion()
{
    return askYesNo("Start FullScreen?", "Would You Like To Run In Fullscreen Mode?", MessageIcon::Question);
}

int playGame(const Options& options)
{
    startRun(options);
    const Answer answer = options.mode == StartMode::Ask ? askStartQuestion() : Answer::None;
    const WindowMode window = chooseWindowMode(options.mode, answer);
    // A start that failed has shown its message; a script that started the game sees the failure too.
    int status = quitSignalled() ? 0 : 1;
    if (!quitSignalled() && createGameWindow("Mirvalde", window.width, window.height, 16, window.fullscreen)) {
        openGamepads();
        // Without its worker the game plays on with no help: H then says that no hint was found.
        startHelp();
        status = runMainLoop();
        stopHelp();
        closeGamepads();
        killGameWindow();
    }
    closeSound();
    SDL_Quit();
    return status;
}
