// The command line, read the way GNU programs read theirs (with getopt_long), before anything else of the
// game starts.
#pragma once

#include <cstdio>

// How the window is chosen: the start-up question, or its answer given in advance.
enum class StartMode { Ask, Windowed, Fullscreen };

// What the command line asks for: the game, one of the two texts, or nothing, as it was misused.
enum class Request { Play, Help, Version, Misuse };

struct Options {
    Request request;
    StartMode mode;
    bool mute;            // start with all sound off
    char complaint[160];  // for Misuse: what was wrong, as one line without the program's name
};

// Reads argv[1..argc-1] with getopt_long, which it starts afresh (optind) on every call; argv is not
// reordered. Long options may be shortened while they stay unambiguous; "--" ends the options; --help and
// --version answer at once, as does the first misused option, and a stray argument counts when no option
// has answered first, whatever POSIXLY_CORRECT says. Of --windowed and --fullscreen the last one holds.
Options readOptions(int argc, const char* const* argv);

// Prints what a Help, Version or Misuse request asks for (the texts on stdout, a misuse as one line
// with the hint to --help on stderr) and returns the exit status: 0, 2 for a misuse, or 1 when the text
// could not be written (a full disk, a pipe whose reader has gone: SIGPIPE is ignored from then on), which
// is then said on err in one line.
int answerOptions(const Options& options, FILE* out, FILE* err);
