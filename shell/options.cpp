// The command line: --windowed, --fullscreen, --mute, --help and --version, in the conventions of GNU programs.
#include "shell/options.h"

#include <getopt.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

struct LongOption {
    const char* name;
    Request request;
    StartMode mode;  // what the option answers in advance; Ask for the ones that answer nothing
    bool mute;       // the option starts the game muted (and answers nothing)
};

const LongOption OptionTable[] = {
    {"windowed",   Request::Play,    StartMode::Windowed,   false},
    {"fullscreen", Request::Play,    StartMode::Fullscreen, false},
    {"mute",       Request::Play,    StartMode::Ask,        true},
    {"help",       Request::Help,    StartMode::Ask,        false},
    {"version",    Request::Version, StartMode::Ask,        false},
};

const char* const HelpText =
    "Usage: mirvalde [OPTION]...\n"
    "Roll a ball across a board, push stones into holes and reach the exit.\n"
    "\n"
    "With no option the game asks whether to run full screen (800 x 600); the answer No\n"
    "gives a 640 x 480 window.\n"
    "\n"
    "      --windowed     start in a 640 x 480 window without asking\n"
    "      --fullscreen   start full screen at 800 x 600 without asking (where the display\n"
    "                       has no such mode, the game asks whether to use a window instead)\n"
    "      --mute         start with all sound off (M turns it on and off)\n"
    "      --help         show this help and exit\n"
    "      --version      show the version and exit\n"
    "\n"
    "Keys:\n"
    "  LEFT, RIGHT         roll the ball; turn the title menu; choose a password letter slot\n"
    "  UP, DOWN            roll the ball; choose a pause menu entry; change a password letter\n"
    "  SPACE               pause; open a title entry, close a page; carry out an entry; confirm\n"
    "  Page Up, Page Down  tilt the camera\n"
    "  Tab                 show or hide the counter line: the level, moves, pushes, the fewest\n"
    "                        pushes it can be won with (numbers in Roman numerals)\n"
    "  F11, Alt+Enter      switch between the window and full screen, on every screen\n"
    "  H                   hint: mark the next push of a win in the fewest pushes\n"
    "  U, Backspace        back: take the last push back, as the pause menu's back does\n"
    "  R                   restart the level, as the pause menu's restart does\n"
    "                        (a lost board shows \"No way to win from here\" until back or restart)\n"
    "  A to Z, Backspace   type a password letter and move on; step back a slot\n"
    "  Enter               confirm a password, as SPACE does\n"
    "  M                   turn all sound off and on, on every screen but the password page\n"
    "  ESC                 quit, on every screen\n"
    "\n"
    "A gamepad stands in for the keys: the d-pad or the left stick for the arrows, A or Start\n"
    "for SPACE, the shoulder buttons for Page Up and Page Down, Back for ESC, Y for H.\n"
    "\n"
    "The furthest level reached, the counter line's choice and each level's best win (fewest\n"
    "pushes, then fewest moves) are kept in $XDG_STATE_HOME/mirvalde/progress (by default\n"
    "~/.local/state/mirvalde/progress); the password page starts with that level's password.\n";

// An argument quoted in a complaint: cut short, and with no control character to break the line.
constexpr size_t QuotedMost = 64;

void quote(const char* argument, size_t length, char* out)
{
    size_t n = 0;
    for (; n < length && n < QuotedMost && argument[n]; ++n) {
        const unsigned char c = static_cast<unsigned char>(argument[n]);
        out[n] = c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    out[n] = '\0';
    if (n < length && argument[n])
        std::strcat(out, "...");
}

Options misuse(const char* format, const char* argument, size_t length)
{
    Options options = {Request::Misuse, StartMode::Ask, false, {}};
    char quoted[QuotedMost + 4];
    quote(argument, length, quoted);
    std::snprintf(options.complaint, sizeof options.complaint, format, quoted);
    return options;
}

// A text that could not be written all the way (a full disk, a closed pipe) is a failure, said on err: the
// flush comes here, where its result can still be seen, not at the exit. A pipe whose reader has gone would
// end the program by SIGPIPE before the write could fail, so that signal is ignored from here on (the
// program ends after the text).
int writeText(const char* text, FILE* out, FILE* err)
{
    std::signal(SIGPIPE, SIG_IGN);
    errno = 0;
    const bool written = std::fputs(text, out) >= 0 && std::fflush(out) == 0 && !std::ferror(out);
    if (written)
        return 0;
    const int reason = errno;
    std::fprintf(err, "mirvalde: write error%s%s\n", reason ? ": " : "", reason ? std::strerror(reason) : "");
    return 1;
}

}  // namespace

Options readOptions(int argc, const char* const* argv)
{
    // getopt_long's view of the table: each option's value is its row's number past the byte range, where
    // no short option can be mistaken for it.
    constexpr int FirstRow = 0x100;
    constexpr size_t RowCount = sizeof OptionTable / sizeof OptionTable[0];
    option longOptions[RowCount + 1] = {};
    for (size_t row = 0; row < RowCount; ++row)
        longOptions[row] = {OptionTable[row].name, no_argument, nullptr, FirstRow + static_cast<int>(row)};

    Options options = {Request::Play, StartMode::Ask, false, {}};
    const char* stray = nullptr;
    // From the first argument on, and with the complaints ours: the leading "-" hands every argument that is
    // no option back in its place (code 1), so that the first stray one is known whatever POSIXLY_CORRECT
    // says, and argv is never reordered, which is what makes the cast below sound.
    optind = 0;
    opterr = 0;
    char* const* arguments = const_cast<char* const*>(argv);
    for (int code; (code = getopt_long(argc, arguments, "-", longOptions, nullptr)) != -1;) {
        if (code == 1) {
            stray = stray ? stray : optarg;  // "-" alone is an argument too
            continue;
        }
        if (code == '?') {
            const char* argument = argv[optind - 1];
            if (optopt >= FirstRow) {
                const char* name = OptionTable[optopt - FirstRow].name;
                return misuse("option '--%s' doesn't allow an argument", name, std::strlen(name));
            }
            if (optopt != 0) {
                const char letter = static_cast<char>(optopt);
                return misuse("invalid option -- '%s'", &letter, 1);
            }
            // An unknown name, or a shortening that fits more than one (which none of ours can be).
            return misuse("unrecognized option '%s'", argument, std::strlen(argument));
        }
        const LongOption& option = OptionTable[code - FirstRow];
        if (option.request != Request::Play) {
            options.request = option.request;
            return options;
        }
        if (option.mute)
            options.mute = true;
        else
            options.mode = option.mode;
    }
    // Whatever follows "--" is no option.
    if (optind < argc)
        stray = stray ? stray : argv[optind];
    if (stray)
        return misuse("extra operand '%s'", stray, std::strlen(stray));
    return options;
}

int answerOptions(const Options& options, FILE* out, FILE* err)
{
    switch (options.request) {
    case Request::Help:
        return writeText(HelpText, out, err);
    case Request::Version:
        return writeText("mirvalde " MIRVALDE_VERSION "\n", out, err);  // the project's version, from the build
    case Request::Misuse:
        std::fprintf(err, "mirvalde: %s. Try 'mirvalde --help' for more information.\n", options.complaint);
        return 2;
    case Request::Play:
        break;
    }
    return 0;
}
