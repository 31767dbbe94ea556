// Modal message boxes and the Yes/No questions; every message also goes to stderr as "CAPTION: text".
// A quit signal (quitsignal.h) ends a box that is shown at once, and none is shown after one.
#pragma once

enum class MessageIcon { Information, Exclamation, Stop, Question };

enum class Answer {
    Yes,
    No,
    Closed,  // the box was closed through the window manager, with no button
    None,    // no box could be shown, or a quit signal ended it
};

// Shows a box with an OK button and waits for it to be closed.
void showMessage(const char* caption, const char* text, MessageIcon icon);

// Writes only the stderr line of a message, "CAPTION: text", for a failure that shows no box.
void writeMessageLine(const char* caption, const char* text);

// Asks a Yes/No question; Return chooses Yes, Escape chooses No.
Answer askYesNo(const char* caption, const char* text, MessageIcon icon);
