// Help for a stuck player: the next push of a fewest-push win on H, and the warning once the board can no
// longer be won, both searched by one worker thread in memory taken before play; the frame never waits on it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/solver.h"

// The worker's whole memory for its searches: the solver's arena.
constexpr size_t HelpArenaBytes = size_t{64} << 20;

// How long the line saying that no hint was found stays, in milliseconds.
constexpr float NoHintMs = 3000.0f;

// Starts the worker with an arena of `arenaBytes` (the game's HelpArenaBytes; a test may give less); false,
// and play without help, when either cannot be had. Called once before play; a second call changes nothing.
bool startHelp(size_t arenaBytes = HelpArenaBytes);

// Stops the search under way, ends the worker and joins it, and gives the arena back: nothing runs after it.
// Called at the teardown; harmless without startHelp, and twice.
void stopHelp();

// True from startHelp to stopHelp.
bool helpRunning();

// True while the worker has a search under way (it has taken a request and not yet answered it); for tests.
bool helpSearching();

// How many searches have ended early since the program started, stopped because their board had gone or the
// game was ending; for the tests.
uint32_t helpSearchesCut();

// The frame of play's part of the help, in every frame of play (game/rules.h's playFrame calls it after the
// keys): a move that has started or a pause clears the hint's mark; a changed board (boardGeneration) drops
// what was shown or asked for it and, unless it was already known lost, posts its judgement; a fresh H press
// between moves asks for the hint; answers for the board as it stands are taken in, answers for an older
// board dropped; the "no hint" line goes after NoHintMs. Never waits, never allocates.
void updateHelp();

// Shows what a search for the next push (findNextPush) found for the board as it stands: the warning when it
// is lost; when the hint was asked for, its mark, or else the "no hint" line. For the worker's answers and for
// a staged picture.
void showHelpAnswer(const NextPush& next, bool hintAsked);

// Takes the board as it stands as one already seen, and keeps what the help's fields of the state record show
// for it: a picture staged with the help's answers in (the warning, the hint's mark) keeps them.
void noteHelpBoardSeen();

// True while the help has something under way: a request the frame has not yet posted or the worker not yet
// taken, a search, an answer the frame has not yet taken in. Waits for the worker's lock: for tests and tools.
bool helpBusy();
