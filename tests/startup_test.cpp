// The run's decisions that the program entry hands on: the window the start-up answer gives, and the order
// in which the options reach the sound and the kept progress.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "game/passwords.h"
#include "game/progress.h"
#include "game/state.h"
#include "platform/sound.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

namespace {

TEST(Startup, OnlyNoOrAClosedBoxGivesTheWindowAndAModeGivenInAdvanceIsNotAsked)
{
    const struct {
        StartMode mode;
        Answer answer;
        bool fullscreen;
    } cases[] = {
        {StartMode::Ask,        Answer::Yes,    true},
        {StartMode::Ask,        Answer::None,   true},  // no box could be shown
        {StartMode::Ask,        Answer::No,     false},
        {StartMode::Ask,        Answer::Closed, false},  // closed by its title bar
        {StartMode::Windowed,   Answer::Yes,    false},  // not asked: the answer counts for nothing
        {StartMode::Windowed,   Answer::None,   false},
        {StartMode::Fullscreen, Answer::No,     true},
        {StartMode::Fullscreen, Answer::None,   true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + ", answer " + std::to_string(static_cast<int>(c.answer)));
        const WindowMode window = chooseWindowMode(c.mode, c.answer);
        EXPECT_EQ(window.fullscreen, c.fullscreen);
        EXPECT_EQ(window.width, c.fullscreen ? 800 : 640);
        EXPECT_EQ(window.height, c.fullscreen ? 600 : 480);
    }
}

// A run's start mutes as the options say and dials the kept level's password, from a state folder of the
// test's own.
TEST(Startup, TheRunsStartTakesTheMuteAndTheKeptProgress)
{
    char pattern[] = "/tmp/mirvalde-startup-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path scratch = pattern;
    fs::create_directories(scratch / "mirvalde");
    std::ofstream(scratch / "mirvalde" / "progress", std::ios::binary) << "mirvalde progress 1\nlevel 5\n";
    const char* before = std::getenv("XDG_STATE_HOME");
    const std::string kept = before ? before : "";
    setenv("XDG_STATE_HOME", scratch.c_str(), 1);

    for (const bool mute : {true, false}) {
        SCOPED_TRACE(mute ? "--mute" : "sound on");
        for (int32_t& letter : game.letters)
            letter = 0;
        const Options options = {Request::Play, StartMode::Ask, mute, {}};
        startRun(options);
        EXPECT_EQ(soundMuted(), mute);
        for (int k = 0; k < PasswordLength; ++k)
            EXPECT_EQ(game.letters[k] + 1, PasswordTable[5][k]) << "letter " << k;
        closeSound();
        forgetProgress();
    }

    if (before)
        setenv("XDG_STATE_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
    for (int32_t& letter : game.letters)
        letter = 0;
    fs::remove_all(scratch);
}

}  // namespace
