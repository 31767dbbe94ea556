// Progress kept between runs, in a small text file in the user's state folder: the furthest level reached (by
// a win or by its password), whose password the password page dials at the next start; whether the counter
// line is shown; and every level's best win. Kept by the model's step where it changes, never by a drawing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/state.h"

// The file's bound: a few short lines, and one for each level's record.
constexpr size_t ProgressFileMost = 1024;

// The most pushes or moves a record in the file may hold: six digits.
constexpr int32_t ProgressCountMost = 999999;

// What the file holds.
struct KeptProgress {
    int level = -1;        // the furthest level reached, 0 to 33; -1: none
    bool counter = false;  // the counter line is shown
    LevelRecord records[LevelCount];
};

enum class ProgressText {
    Kept,         // the progress of this game
    LaterFormat,  // written by a later version of the game, in a format this one does not know
    Garbage,      // empty, or anything else
};

// Reads a progress file's bytes, *kept set only when the result is Kept. Format 1, as the first versions wrote
// it: "mirvalde progress 1" and "level N" on two lines, N from 0 to 33. Format 2: "mirvalde progress 2",
// "level N", "counter on" or "counter off", then one line "best L P M" for each level L with a record, in
// rising order of L, P pushes and M moves (P <= M, at most ProgressCountMost). The last line break may be
// missing; nothing else is allowed.
ProgressText parseProgress(const uint8_t* bytes, size_t size, KeptProgress* kept);

// The file's text in format 2, into out; its length, or 0 when it does not fit.
size_t formatProgress(const KeptProgress& kept, char* out, size_t capacity);

// At start: removes what a write cut short left behind, reads the file, dials the kept level's password into
// game.letters, and sets game.showCounter and game.records as kept. A missing file is a first start and
// changes nothing. A file that is there but of no use to this game (unreadable, too large, not understood, a
// later version's) is left alone, said in one line on stderr, and nothing is kept this run; so is a state
// path that cannot lead to a file (too long for the system, a file where a folder should be). Without a home
// nothing is read or said. Paths holding a control character or a quote are shown quoted, with C's escapes.
// Only a run that has called it keeps progress: the tools and tests that draw the screens write nothing.
void recallProgress();

// Keeps what has changed: level `level` reached (the rules' win, the password's match) when it is higher than
// the one kept, the records of game.records that beat the kept ones, and game.showCounter when it differs.
// Writes only when one of them changed. Never lowers the file, also when another game has raised it
// meanwhile: the file's higher level and better records stay, and come into game.records. A file found to be
// of no use then is left alone, said once, and nothing more is kept. A failure to write is said once per run
// on stderr, and play goes on. Does nothing before recallProgress.
void keepProgress(int level);

// Back to the state before recallProgress: nothing is kept (for tests).
void forgetProgress();
