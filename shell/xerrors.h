// X errors: caught while the window and its context are made, and one clear line when the display is lost.
#pragma once

// From now on, until forgetXDisplay, a display that goes away ends the game with the stderr line
// "ERROR: The Connection To The Display Was Lost." and status 1, instead of Xlib's report. Until
// releaseXErrors, X protocol errors are ignored instead of ending the program: the step they break then
// fails and shows its own message. Does nothing when SDL's video runs on another driver than X11. The game
// calls it first just before SDL's video starts, so that SDL's video keeps it as the handler to go back to,
// and again after (SDL's video puts its own handler in front).
void catchXErrors();

// Hands X protocol errors back to the handler that was there before catchXErrors; a lost display still
// ends the game with its line.
void releaseXErrors();

// Puts Xlib's own handlers back. The game calls it once SDL's video is shut down, so that an error that
// SDL's closing of its displays reports is ignored too.
void forgetXDisplay();
