// Program entry: the clock, the start-up question, the window, the loop, the teardown.
#include "shell/clock.h"
#include "shell/mainloop.h"
#include "shell/window.h"

int main()
{
    clockInit();
    if (!createGameWindow("Mirvalde", 640, 480, 16, false))
        return 0;
    const int status = runMainLoop();
    killGameWindow();
    return status;
}
