// Program entry: the standard descriptors, the quit signals and the command line; the run itself is
// playGame's (shell/startup.h).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/quitsignal.h"
#include "shell/options.h"
#include "shell/startup.h"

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

    return playGame(options);
}
