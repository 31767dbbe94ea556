// The stderr lines of the messages: one line each, the cause after the text, control characters escaped, a
// noted cause said once; and a question writes none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/messagebox.h"

namespace {

std::string lineOf(const char* caption, const char* text, const char* cause)
{
    testing::internal::CaptureStderr();
    writeMessageLine(caption, text, cause);
    return testing::internal::GetCapturedStderr();
}

TEST(MessageLine, TheCauseFollowsTheTextAndNothingBreaksTheLine)
{
    const struct {
        const char* text;
        const char* cause;
        const char* line;
    } cases[] = {
        {"Initialization Failed.", nullptr, "ERROR: Initialization Failed.\n"},
        {"Initialization Failed.", "", "ERROR: Initialization Failed.\n"},
        {"Initialization Failed.", "cannot open Data/Mask.bmp: No such file or directory",
         "ERROR: Initialization Failed. (cannot open Data/Mask.bmp: No such file or directory)\n"},
        // The text's line break is the box's: a space on the line.
        {"Not Supported By\nYour Video Card.", nullptr, "ERROR: Not Supported By Your Video Card.\n"},
        // A cause's, a file name's say, is quoted, as is every other control character.
        {"Initialization Failed.", "cannot open Data/a\nb\t\x1b\x7f.bmp",
         "ERROR: Initialization Failed. (cannot open Data/a\\nb\\t\\x1b\\x7f.bmp)\n"},
        {"Bad\x1b[2J text\r", nullptr, "ERROR: Bad\\x1b[2J text\\x0d\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(lineOf("ERROR", c.text, c.cause), c.line);
    }
}

TEST(MessageLine, ANotedCauseIsSaidByTheNextMessageOnlyAndAGivenCauseWins)
{
    noteCause("cannot read Data/Exit.bmp");
    EXPECT_EQ(lineOf("ERROR", "Initialization Failed.", nullptr),
              "ERROR: Initialization Failed. (cannot read Data/Exit.bmp)\n");
    EXPECT_EQ(lineOf("ERROR", "Initialization Failed.", nullptr), "ERROR: Initialization Failed.\n");
    noteCause("stale");
    EXPECT_EQ(lineOf("ERROR", "Window Creation Error.", "BadMatch"), "ERROR: Window Creation Error. (BadMatch)\n");
    char taken[256];
    takeNotedCause(taken);
    EXPECT_STREQ(taken, "");
}

// A name is shown as it is, or quoted with C's escapes when a byte of it could break the line or a quote
// could be taken for its end; a buffer too small cuts it short, still quoted.
TEST(ShownName, PlainAsItIsAndAnythingElseQuotedWithEscapes)
{
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"/home/ann/.local/state/mirvalde/progress", "/home/ann/.local/state/mirvalde/progress"},
        {"back\\slash and 'single' quotes",        "back\\slash and 'single' quotes"},
        {"two\nlines",                              "\"two\\nlines\""},
        {"tab\there \x1b[2J \x7f",                "\"tab\\there \\x1b[2J \\x7f\""},
        {"a \"quote\" and a \\",                 "\"a \\\"quote\\\" and a \\\\\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        char shown[shownNameMost(64)];
        EXPECT_STREQ(shownName(c.name, shown, sizeof shown), c.shown);
    }
    char small[12];
    EXPECT_STREQ(shownName("a\nb\nc\nd\ne\nf", small, sizeof small), "\"a\\nb\\n\"");
}

// A question is no failure: it writes no line, also when no box can be shown.
TEST(Question, WritesNothingToStderr)
{
    const char* display = std::getenv("DISPLAY");
    const std::string kept = display ? display : "";
    unsetenv("DISPLAY");
    testing::internal::CaptureStderr();
    const Answer answer = askYesNo("Start FullScreen?", "Would You Like To Run In Fullscreen Mode?",
                                   MessageIcon::Question);
    const std::string written = testing::internal::GetCapturedStderr();
    if (display)
        setenv("DISPLAY", kept.c_str(), 1);
    EXPECT_EQ(answer, Answer::None);
    EXPECT_EQ(written, "");
}

}  // namespace
