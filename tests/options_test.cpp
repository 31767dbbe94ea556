// The command line: what each argument list asks for, and what is printed for help, the version and a misuse.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "shell/options.h"

namespace {

// Puts the program name in front, since option parsing starts at the second entry of an argument
// vector: {"--mute"} becomes a count of 2. The vector is a copy, so the tables of cases stay as
// they are. It is gone when this returns, so the Options handed back must not rely on its array of
// pointers.
Options read(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "mirvalde");
    return readOptions(static_cast<int>(arguments.size()), arguments.data());
}

struct Answered {
    int status;
    std::string out, err;
};

// Takes over the stream: it is closed here, and the caller must not touch it again. The rewind is
// needed because the text was just written through the same stream, which leaves the position at
// the end and may leave bytes in the buffer.
std::string contents(FILE* file)
{
    std::string text;
    std::rewind(file);
    // An int holds every byte value and EOF apart; a char could confuse byte 255 with the end.
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

// Gives each output its own temporary file, so a test can tell that text went to the right stream
// and that the other one stayed empty.
Answered answer(const Options& options)
{
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    const int status = answerOptions(options, out, err);
    // Both files are read only after answerOptions has returned, and contents closes them, so
    // nothing is left open.
    return {status, contents(out), contents(err)};
}

TEST(Options, EachArgumentListAsksForWhatGnuProgramsWouldMakeOfIt)
{
    // A shortened name is completed before it is reported: "--win=" is refused as '--windowed'. An
    // empty name, as in "--=1", counts as unknown though it begins every option. Of several bad
    // letters or operands only the first is named: "-xyz" gives 'x', and "a", "b" gives 'a'. After
    // "--" even "--help" is an operand.
    const struct {
        std::vector<const char*> arguments;
        Request request;
        StartMode mode;
        const char* complaint;
    } cases[] = {  // the mode counts only for Play, the complaint only for a misuse
        {{},                              Request::Play,    StartMode::Ask,        ""},
        {{"--windowed"},                  Request::Play,    StartMode::Windowed,   ""},
        {{"--fullscreen"},                Request::Play,    StartMode::Fullscreen, ""},
        {{"--windowed", "--fullscreen"},  Request::Play,    StartMode::Fullscreen, ""},  // the last one holds
        {{"--fullscreen", "--windowed"},  Request::Play,    StartMode::Windowed,   ""},
        {{"--win"},                       Request::Play,    StartMode::Windowed,   ""},  // shortened
        {{"--f"},                         Request::Play,    StartMode::Fullscreen, ""},
        {{"--"},                          Request::Play,    StartMode::Ask,        ""},
        {{"--windowed", "--"},            Request::Play,    StartMode::Windowed,   ""},
        {{"--help"},                      Request::Help,    StartMode::Ask,        ""},
        {{"--he"},                        Request::Help,    StartMode::Ask,        ""},
        {{"--version"},                   Request::Version, StartMode::Ask,        ""},
        {{"--windowed", "--version"},     Request::Version, StartMode::Ask,        ""},
        // --help answers at once, before anything after it is looked at, and before stray arguments.
        {{"--help", "--bogus"},           Request::Help,    StartMode::Ask,        ""},
        {{"level5", "--help"},            Request::Help,    StartMode::Ask,        ""},
        {{"--bogus", "--help"},           Request::Misuse,  StartMode::Ask,        "unrecognized option '--bogus'"},
        {{"--windowed", "--bogus"},       Request::Misuse,  StartMode::Ask,        "unrecognized option '--bogus'"},
        {{"--full-screen"},               Request::Misuse,  StartMode::Ask,        "unrecognized option '--full-screen'"},
        {{"--bogus=1"},                   Request::Misuse,  StartMode::Ask,        "unrecognized option '--bogus=1'"},
        {{"--=1"},                        Request::Misuse,  StartMode::Ask,        "unrecognized option '--=1'"},
        {{"--windowed=yes"},              Request::Misuse,  StartMode::Ask,        "option '--windowed' doesn't allow an argument"},
        {{"--win="},                      Request::Misuse,  StartMode::Ask,        "option '--windowed' doesn't allow an argument"},
        {{"-w"},                          Request::Misuse,  StartMode::Ask,        "invalid option -- 'w'"},
        {{"-xyz"},                        Request::Misuse,  StartMode::Ask,        "invalid option -- 'x'"},
        {{"level5"},                      Request::Misuse,  StartMode::Ask,        "extra operand 'level5'"},
        {{"--windowed", "a", "b"},        Request::Misuse,  StartMode::Ask,        "extra operand 'a'"},
        {{"-"},                           Request::Misuse,  StartMode::Ask,        "extra operand '-'"},
        {{"--", "--help"},                Request::Misuse,  StartMode::Ask,        "extra operand '--help'"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const char* argument : c.arguments)
            line += std::string(" ") + argument;
        // Rebuilds the command line for the failure message, since the checks in the loop don't
        // say which row they belong to.
        SCOPED_TRACE("mirvalde" + line);
        const Options options = read(c.arguments);
        EXPECT_EQ(options.request, c.request);
        if (c.request == Request::Play) {
            EXPECT_EQ(options.mode, c.mode);
        } else if (c.request == Request::Misuse) {
            // Compares the characters; a plain equality check would compare two addresses.
            EXPECT_STREQ(options.complaint, c.complaint);
        }
    }
}

// With POSIXLY_CORRECT in the environment getopt would stop at the first argument that is no option; ours
// reads on, so that --help after a stray argument still answers, and the game reads the same everywhere.
TEST(Options, POSIXLY_CORRECTChangesNothing)
{
    // The variable has to be set while both lists are read, and is removed before the checks so
    // that later tests in this process don't run under it.
    setenv("POSIXLY_CORRECT", "1", 1);
    const Options help = read({"level5", "--help"});
    // Reading goes on past "level5" and takes "--windowed", yet the complaint must still name the
    // first stray argument and not the later "b".
    const Options stray = read({"level5", "--windowed", "b"});
    unsetenv("POSIXLY_CORRECT");
    EXPECT_EQ(help.request, Request::Help);
    EXPECT_EQ(stray.request, Request::Misuse);
    EXPECT_STREQ(stray.complaint, "extra operand 'level5'");
}

// Mute and mode are independent: neither resets the other, in either order. Giving --mute twice
// keeps it on, so it sets the flag and doesn't toggle it. For the misuse row the mode and mute
// columns are only filler.
TEST(Options, MuteStartsSilentBesideEitherModeAndTakesNoArgument)
{
    const struct {
        std::vector<const char*> arguments;
        Request request;
        StartMode mode;
        bool mute;
    } cases[] = {
        {{},                            Request::Play,   StartMode::Ask,        false},
        {{"--windowed"},                Request::Play,   StartMode::Windowed,   false},
        {{"--mute"},                    Request::Play,   StartMode::Ask,        true},
        {{"--m"},                       Request::Play,   StartMode::Ask,        true},
        {{"--windowed", "--mute"},      Request::Play,   StartMode::Windowed,   true},  // the mode stays
        {{"--mute", "--fullscreen"},    Request::Play,   StartMode::Fullscreen, true},
        {{"--mute", "--mute"},          Request::Play,   StartMode::Ask,        true},
        {{"--mute=yes"},                Request::Misuse, StartMode::Ask,        false},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const char* argument : c.arguments)
            line += std::string(" ") + argument;
        SCOPED_TRACE("mirvalde" + line);
        const Options options = read(c.arguments);
        EXPECT_EQ(options.request, c.request);
        if (c.request == Request::Play) {
            EXPECT_EQ(options.mode, c.mode);
            EXPECT_EQ(options.mute, c.mute);
        }
    }
}

TEST(Options, HelpListsEveryOptionAndTheKeysOnStdoutAndTheVersionIsTheBuildsOwn)
{
    Options options = read({"--help"});
    const Answered help = answer(options);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // A search backwards from position 0 can match only at the very start, so this checks that the
    // help begins with the usage line.
    EXPECT_EQ(help.out.rfind("Usage: mirvalde [OPTION]...\n", 0), 0u) << help.out;
    // The blanks around M make it match only as a key standing alone, not as a letter inside a
    // word.
    for (const char* word : {"--windowed", "--fullscreen", "--mute", "--help", "--version", "LEFT", "UP", "SPACE", "Page Up",
                             "ESC", "F11", "Alt+Enter", "  M  ", "Backspace", "Enter", "gamepad", "XDG_STATE_HOME", ".local/state/mirvalde/progress"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    // Every option the help names is one the game takes.
    for (size_t at = help.out.find("\n      --"); at != std::string::npos; at = help.out.find("\n      --", at + 1)) {
        // The match starts at the newline, so 7 skips it and six blanks, and 9 also skips the
        // dashes. With the newline at 100 and "--mute" after it, the name starts at 107, the next
        // blank is at 113, and the length is 113 - 100 - 7 = 6.
        const std::string name = help.out.substr(at + 7, help.out.find(' ', at + 9) - at - 7);
        EXPECT_NE(read({name.c_str()}).request, Request::Misuse) << name;
    }

    const Answered version = answer(read({"--version"}));
    EXPECT_EQ(version.status, 0);
    // The macro has to be a string literal, as it is joined to its neighbours at compile time.
    EXPECT_EQ(version.out, "mirvalde " MIRVALDE_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

// A full disk, and a pipe whose reader has gone (`mirvalde --help | true`), which would otherwise end the
// program by SIGPIPE with nothing said.
TEST(Options, HelpOrVersionThatCannotBeWrittenIsOneLineOnStderrAndStatusOne)
{
    for (const char* option : {"--help", "--version"}) {
        for (const bool pipeClosed : {false, true}) {
            SCOPED_TRACE(std::string(option) + (pipeClosed ? " into a closed pipe" : " into a full disk"));
            FILE* out = nullptr;
            if (pipeClosed) {
                int ends[2];
                ASSERT_EQ(pipe(ends), 0);
                // With the only reading end closed, a write to the other end fails with EPIPE and
                // raises SIGPIPE. Nothing in this test holds the signal off.
                close(ends[0]);
                // The stream now owns the descriptor, so the fclose below closes it too.
                out = fdopen(ends[1], "w");
            } else {
                // This device opens normally and fails each write with ENOSPC, so the error can't
                // show before bytes really leave the buffer.
                out = std::fopen("/dev/full", "w");
            }
            ASSERT_NE(out, nullptr);
            FILE* err = std::tmpfile();
            // The text is short enough to sit in the stream's buffer, so answerOptions has to
            // flush before it can know the status. The fclose after it comes too late to count,
            // and its result is not looked at.
            const int status = answerOptions(read({option}), out, err);
            std::fclose(out);
            EXPECT_EQ(status, 1);
            EXPECT_EQ(contents(err), pipeClosed ? "mirvalde: write error: Broken pipe\n"
                                                : "mirvalde: write error: No space left on device\n");
        }
    }
}

TEST(Options, AMisuseIsOneLineOnStderrWithTheHintAndStatusTwoWhateverTheArgument)
{
    const std::string hint = ". Try 'mirvalde --help' for more information.\n";
    // Must outlive the table below, which keeps only a pointer into it.
    const std::string huge = "--" + std::string(100000, 'x');
    const struct {
        const char* argument;
        const char* line;
    } cases[] = {
        {"--bogus",              "mirvalde: unrecognized option '--bogus'"},
        {"stray",                "mirvalde: extra operand 'stray'"},
        {"--two\nlines\r",       "mirvalde: unrecognized option '--two?lines?'"},  // control characters can't break the line
        {huge.c_str(),           nullptr},  // cut short
    };
    for (const auto& c : cases) {
        // Keeps the 100002 characters of the longest argument out of the failure message.
        SCOPED_TRACE(std::string(c.argument).substr(0, 20));
        const Answered misused = answer(read({c.argument}));
        EXPECT_EQ(misused.status, 2);
        EXPECT_EQ(misused.out, "");
        // Stops the test here if the text is shorter than the hint, because the unsigned
        // subtraction below would wrap round and substr would throw.
        ASSERT_GE(misused.err.size(), hint.size());
        EXPECT_EQ(misused.err.substr(misused.err.size() - hint.size()), hint);
        // The first newline found must be the last character, which rules out both a second line
        // and a missing end of line.
        EXPECT_EQ(misused.err.find('\n'), misused.err.size() - 1) << "one line";
        // A row without an expected line checks only the length: under 200 characters in all,
        // including the 46 of the hint, which must still be whole after the cut.
        if (c.line)
            EXPECT_EQ(misused.err, c.line + hint);
        else
            EXPECT_LT(misused.err.size(), 200u);
    }
}

}  // namespace
