// Modal message boxes and the Yes/No questions. Every message also goes to stderr as one line, "CAPTION:
// text", with its cause when there is one: "CAPTION: text (cause)". The box shows the text alone. A question
// is no failure and writes no line. A quit signal (quitsignal.h) ends a box that is shown at once, and none
// is shown after one.
#pragma once

#include <cstddef>

enum class MessageIcon { Information, Exclamation, Stop, Question };

enum class Answer {
    Yes,
    No,
    Closed,  // the box was closed through the window manager, with no button
    None,    // no box could be shown, or a quit signal ended it
};

// Shows a box with an OK button and waits for it to be closed. A null cause takes the noted one, if any.
void showMessage(const char* caption, const char* text, MessageIcon icon, const char* cause = nullptr);

// Writes only the stderr line of a message, for a failure that shows no box. The text's line breaks become
// spaces; every other control character, in the text or the cause, is written as C's escape (\n, \t, \x1b),
// so that a file name cannot break the one line. A null cause takes the noted one, if any.
void writeMessageLine(const char* caption, const char* text, const char* cause = nullptr);

// A name (a file's path, say) as a line of stderr shows it: as it is, or, when it holds a control character
// or a double quote, in double quotes with C's escapes (\n, \t, \", \\, \x1b). `shown` takes the quoted
// form, capacity bytes, room for all of it with shownNameMost(the name's length) (a smaller one cuts it
// short); the result is name itself or shown.
constexpr size_t shownNameMost(size_t length) { return 4 * length + 3; }
const char* shownName(const char* name, char* shown, size_t capacity);

// The cause of a failure found deep inside a step (a picture that is missing, say), kept for the message
// the step's caller shows: the next message says it on its line, and it is forgotten. Cut at 255 bytes.
void noteCause(const char* cause);

// The noted cause, taken out (empty when none): for a caller that must do more before its message.
void takeNotedCause(char (&cause)[256]);

// Asks a Yes/No question; Return chooses Yes, Escape chooses No.
Answer askYesNo(const char* caption, const char* text, MessageIcon icon);
