// Progress kept between runs: the furthest level reached (by a win or by its password), in a small text file
// in the user's state folder, and its password dialled on the password page at the next start. Kept by the
// model's step where the level rises, never by a drawing.
#pragma once

#include <cstddef>
#include <cstdint>

// The file's bound: its text is two short lines.
constexpr size_t ProgressFileMost = 64;

enum class ProgressText {
    Kept,         // a level of this game
    LaterFormat,  // written by a later version of the game, in a format this one does not know
    Garbage,      // empty, or anything else
};

// Reads a progress file's bytes: "mirvalde progress 1" and "level N" on two lines, N from 0 to 33. *level is
// set only when the result is Kept.
ProgressText parseProgress(const uint8_t* bytes, size_t size, int* level);

// The file's text for a level, into out; its length, or 0 when it does not fit.
size_t formatProgress(int level, char* out, size_t capacity);

// At start: removes what a write cut short left behind, reads the kept level and dials its password into
// game.letters. A missing file is a first start and changes nothing. A file that is there but of no use to
// this game (unreadable, too large, not understood, a later version's) is left alone, said in one line on
// stderr, and nothing is kept this run; so is a state path that cannot lead to a file (too long for the
// system, a file where a folder should be). Without a home nothing is read or said. Paths holding a control
// character or a quote are shown quoted, with C's escapes. Only a run that has called it keeps progress: the
// tools and tests that draw the screens write nothing.
void recallProgress();

// Level `level` is reached (the rules' win, the password's match): when it is higher than the one kept, the
// file says so from now on. Never lowers the file, also when another game has raised it meanwhile; a file
// found to be of no use then is left alone, said once, and nothing more is kept. A failure to write is said
// once per run on stderr, and play goes on. Does nothing before recallProgress.
void keepProgress(int level);

// Back to the state before recallProgress: nothing is kept (for tests).
void forgetProgress();
