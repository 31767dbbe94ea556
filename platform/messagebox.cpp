// Modal message boxes on SDL, each message doubled onto stderr as one line.
#include "platform/messagebox.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/quitsignal.h"

namespace {

// SDL knows three kinds of box; a question is shown as information, the closest it has.
Uint32 iconFlag(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop:        return SDL_MESSAGEBOX_ERROR;
    case MessageIcon::Exclamation: return SDL_MESSAGEBOX_WARNING;
    case MessageIcon::Information:
    case MessageIcon::Question:    return SDL_MESSAGEBOX_INFORMATION;
    }
    return SDL_MESSAGEBOX_INFORMATION;
}

// Yes stands left of No, as the reader expects.
Uint32 boxFlags(MessageIcon icon)
{
    return iconFlag(icon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
}

// The cause noted for the next message; empty when none.
char notedCause[256] = "";

bool isControl(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
}

// A control character as C's escape, into out (5 bytes); false for any other byte.
bool escapeControl(unsigned char byte, char (&out)[5])
{
    if (!isControl(byte))
        return false;
    if (byte == '\n' || byte == '\t')
        std::snprintf(out, sizeof out, "\\%c", byte == '\n' ? 'n' : 't');
    else
        std::snprintf(out, sizeof out, "\\x%02x", byte);
    return true;
}

// A byte on the line: printable as it is, a control character as its escape.
void writeQuoted(unsigned char byte)
{
    char escape[5];
    if (escapeControl(byte, escape))
        std::fputs(escape, stderr);
    else
        std::fputc(byte, stderr);
}

constexpr int YesButton = 1;
constexpr int NoButton = 2;

// SDL's box, in a process tied to the game's life; a quit signal ends it, and one that came before shows none.
int showBox(const SDL_MessageBoxData& box, int* pressed)
{
    if (quitSignalled())
        return -1;
    tieBoxProcess();
    const int result = SDL_ShowMessageBox(&box, pressed);
    untieBoxProcess();
    return result;
}

}  // namespace

const char* shownName(const char* name, char* shown, size_t capacity)
{
    bool plain = true;
    for (const char* c = name; *c; ++c)
        plain = plain && !isControl(static_cast<unsigned char>(*c)) && *c != '"';
    if (plain)
        return name;
    if (capacity < 3)
        return "\"\"";
    size_t n = 0;
    shown[n++] = '"';
    // Each byte takes at most four places, and the closing quote and the end one more each.
    for (const char* c = name; *c && n + 4 + 2 <= capacity; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        char escape[5];
        if (escapeControl(byte, escape)) {
            std::memcpy(shown + n, escape, std::strlen(escape));
            n += std::strlen(escape);
        } else {
            if (byte == '"' || byte == '\\')
                shown[n++] = '\\';
            shown[n++] = static_cast<char>(byte);
        }
    }
    shown[n++] = '"';
    shown[n] = '\0';
    return shown;
}

void noteCause(const char* cause)
{
    std::snprintf(notedCause, sizeof notedCause, "%s", cause ? cause : "");
}

void takeNotedCause(char (&cause)[256])
{
    static_assert(sizeof cause == sizeof notedCause, "the whole cause");
    std::memcpy(cause, notedCause, sizeof cause);
    notedCause[0] = '\0';
}

// One line per message, so a text's line break is written as a space, and any other control character
// as its escape.
void writeMessageLine(const char* caption, const char* text, const char* cause)
{
    char noted[256];
    takeNotedCause(noted);
    if (!cause)
        cause = noted;
    std::fprintf(stderr, "%s: ", caption);
    for (const char* c = text; *c; ++c) {
        if (*c == '\n')
            std::fputc(' ', stderr);
        else
            writeQuoted(static_cast<unsigned char>(*c));
    }
    if (*cause) {
        std::fputs(" (", stderr);
        for (const char* c = cause; *c; ++c)
            writeQuoted(static_cast<unsigned char>(*c));
        std::fputc(')', stderr);
    }
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void showMessage(const char* caption, const char* text, MessageIcon icon, const char* cause)
{
    writeMessageLine(caption, text, cause);
    const SDL_MessageBoxButtonData ok = {
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
    const SDL_MessageBoxData box = {boxFlags(icon), nullptr, caption, text, 1, &ok, nullptr};
    int pressed = -1;
    showBox(box, &pressed);  // no display: the stderr line stands alone
}

Answer askYesNo(const char* caption, const char* text, MessageIcon icon)
{
    const SDL_MessageBoxButtonData buttons[2] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, YesButton, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, NoButton, "No"},
    };
    const SDL_MessageBoxData box = {boxFlags(icon), nullptr, caption, text, 2, buttons, nullptr};
    int pressed = -1;
    if (showBox(box, &pressed) != 0)
        return Answer::None;
    if (pressed == YesButton)
        return Answer::Yes;
    if (pressed == NoButton)
        return Answer::No;
    return Answer::Closed;  // SDL reports no button when the window manager closed the box
}
