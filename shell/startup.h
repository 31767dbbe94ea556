// The run after the command line: the order in which its answers reach the clock, the sound and the kept
// progress, the start-up question and the window its answer gives, the loop and the teardown.
#pragma once

#include "platform/messagebox.h"
#include "shell/options.h"

// The window a run opens: full screen at 800 x 600, or the 640 x 480 window.
struct WindowMode {
    bool fullscreen;
    int width;
    int height;
};

// Starts the frame clock (time zero of the run comes before the question, so answering it takes game time),
// mutes the sound as the options say before the device opens (so a muted start never sounds), opens the
// sound and reads the kept progress.
void startRun(const Options& options);

// The window for the options' mode. With Ask, the start-up question's answer decides: No, or a box closed by
// its title bar, gives the window (closing a question is the smaller step); Yes, or a box that could not be
// shown at all, gives full screen. The answer counts for Ask only.
WindowMode chooseWindowMode(StartMode mode, Answer answer);

// Shows the start-up question, "Would You Like To Run In Fullscreen Mode?", and waits for its answer.
Answer askStartQuestion();

// The whole run for a Play request: startRun, the question where the options leave it open, the window, the
// gamepads, the help's worker (game/help.h), the loop and the teardown, which joins the worker. Returns the
// exit status: the loop's, 0 when a quit signal came before the window, and 1 for a start that failed (its
// message has been shown).
int playGame(const Options& options);
