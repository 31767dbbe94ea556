// The signals that end the game: SIGTERM, SIGINT and SIGHUP, at any moment, end it as ESC does.
#pragma once

// Catches the three signals (before SDL starts, which then leaves them to the game), but for one the game was
// started with ignored (nohup). A signal only sets the request that quitSignalled reads, and ends the process
// of a box that is shown, so that the wait for its answer returns at once. Call first, before anything of SDL.
void catchQuitSignals();

// A quit signal has come: the loop, the blocking cue and the start end as they end for ESC.
bool quitSignalled();

// Around a message box: SDL shows each box in a process of its own, forked from the game. From the first
// call to the second, a forked process ends when the game ends, whatever ended it (SIGKILL too), and a quit
// signal ends it at once.
void tieBoxProcess();
void untieBoxProcess();
