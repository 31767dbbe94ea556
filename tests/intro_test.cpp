// The level intro's password, as the player copies it: the letters read off the intro's own pixels are the
// code of the level it introduces, and dialled on the title's password page they open that level again. And
// the progress a won level keeps: written once, by the win, not by the intro's frames.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/passwords.h"
#include "game/progress.h"
#include "game/state.h"
#include "render/backdrop.h"
#include "render/font.h"
#include "support/screenplay.h"

using namespace screenplay;

namespace {

// The password's first glyph and the distance between two, in the raster, which an 800 x 600 window shows
// one to one.
constexpr int PasswordX = 280, PasswordY = 200, LetterSpacing = 50;
// A letter's 32 x 32 glyph with a margin around it that stays clear of its neighbours.
constexpr int Margin = 4, Box = 32 + 2 * Margin;
constexpr int LetterCount = 26;

// Any values do, as long as every picture compared starts the backdrop from the same ones.
constexpr float BackdropAngle = 40.0f, BackdropPhase = 70.0f;

class Intro : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string why;
        ASSERT_TRUE(openScene(800, 600, &why)) << why;
    }
    static void TearDownTestSuite()
    {
        closeScene();
    }
};

using Pixels = std::vector<uint8_t>;

// Slot k's box of the password line, read from the back buffer.
Pixels letterBox(int k)
{
    Pixels px(Box * Box * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(PasswordX + LetterSpacing * k - Margin, PasswordY - Margin, Box, Box, GL_RGB, GL_UNSIGNED_BYTE,
                 px.data());
    return px;
}

// The letter code whose glyph, printed alone over the same backdrop, gives each slot's box exactly; 0 for a
// slot that no letter or more than one gives.
void readLetters(const Pixels (&boxes)[PasswordLength], int32_t (&codes)[PasswordLength])
{
    int matches[PasswordLength] = {};
    for (int k = 0; k < PasswordLength; ++k)
        codes[k] = 0;
    for (int32_t code = 1; code <= LetterCount; ++code) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        game.backdropAngle = BackdropAngle;
        game.backdropPhase = BackdropPhase;
        drawBackdrop();
        for (int k = 0; k < PasswordLength; ++k)
            printText(PasswordX + LetterSpacing * k, PasswordY, "%c", code);
        for (int k = 0; k < PasswordLength; ++k)
            if (letterBox(k) == boxes[k]) {
                codes[k] = code;
                ++matches[k];
            }
    }
    for (int k = 0; k < PasswordLength; ++k)
        if (matches[k] != 1)
            codes[k] = 0;
}

std::string spelled(const int32_t* codes)
{
    std::string text;
    for (int k = 0; k < PasswordLength; ++k)
        text += codes[k] >= 1 && codes[k] <= LetterCount ? static_cast<char>('A' + codes[k] - 1) : '?';
    return text;
}

// The letters that level n's intro shows.
void introLetters(int level, int32_t (&codes)[PasswordLength])
{
    ScreenStage s;
    s.screen = Screen::Intro;
    s.level = level;
    stage(s);
    game.backdropAngle = BackdropAngle;
    game.backdropPhase = BackdropPhase;
    nextFrame();
    ASSERT_TRUE(game.showIntro);
    Pixels boxes[PasswordLength];
    for (int k = 0; k < PasswordLength; ++k)
        boxes[k] = letterBox(k);
    readLetters(boxes, codes);
}

// From the carousel: two RIGHT steps to the password page, the letters dialled, SPACE.
void enterOnThePasswordPage(const int32_t (&codes)[PasswordLength])
{
    restart(now() + 1000.0);
    for (int i = 0; i < 2; ++i) {
        tap(VkRight);
        nextFrame(300.0);
    }
    tap(VkSpace);
    ASSERT_FALSE(game.mainView);
    ASSERT_EQ(game.menuIndex, 2);
    dialPassword(codes);
    tap(VkSpace);
}

}  // namespace

TEST_F(Intro, ShowsThePasswordOfTheLevelItIntroduces)
{
    for (int n = 0; n < LevelCount; ++n) {
        SCOPED_TRACE(testing::Message() << "level " << n);
        int32_t shown[PasswordLength];
        introLetters(n, shown);
        EXPECT_EQ(spelled(shown), spelled(PasswordTable[n]));
    }
}

TEST_F(Intro, ThePasswordItShowsOpensItsLevel)
{
    // The first, one from the middle of each later theme, and the last.
    for (int n : {0, 9, 18, 26, 33}) {
        SCOPED_TRACE(testing::Message() << "level " << n);
        int32_t shown[PasswordLength];
        introLetters(n, shown);
        ASSERT_EQ(spelled(shown).find('?'), std::string::npos) << spelled(shown);
        enterOnThePasswordPage(shown);
        EXPECT_FALSE(game.inTitle);
        EXPECT_TRUE(game.showIntro);
        EXPECT_EQ(game.level, n);
    }
}

namespace {

// What has happened in a state folder since the watch began: the folder opened (as a writer opens it to lock
// it), and files renamed into it under the progress file's name (a write).
struct FolderEvents {
    int opened = 0;
    int written = 0;
};

FolderEvents eventsOf(int watch)
{
    FolderEvents seen;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = read(watch, buffer, sizeof buffer);
        if (n <= 0)
            return seen;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if ((event->mask & IN_OPEN) && event->len == 0)
                ++seen.opened;
            if ((event->mask & IN_MOVED_TO) && std::strcmp(event->name, "progress") == 0)
                ++seen.written;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

}  // namespace

TEST_F(Intro, AWonLevelAndItsIntroWriteTheProgressOnce)
{
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/mirvalde-intro-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path scratch = pattern;
    const char* had = std::getenv("XDG_STATE_HOME");
    const std::string saved = had ? had : "";
    setenv("XDG_STATE_HOME", scratch.c_str(), 1);
    fs::create_directories(scratch / "mirvalde");

    ScreenStage s;
    s.screen = Screen::Playing;
    stage(s);
    recallProgress();
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, (scratch / "mirvalde").c_str(), IN_OPEN | IN_MOVED_TO), 0);

    playByKeys("uRuurrdDuullddRdd");  // level 0's stored solution
    ASSERT_TRUE(game.showIntro);
    ASSERT_EQ(game.level, 1);
    for (int frame = 0; frame < 60; ++frame)
        nextFrame();
    ASSERT_TRUE(game.showIntro) << "the intro is still up";
    const FolderEvents seen = eventsOf(watch);
    EXPECT_EQ(seen.written, 1);
    EXPECT_EQ(seen.opened, 1) << "the folder was opened (and locked) more than once";
    // The level reached and the win's record, in the one write.
    std::ifstream in(scratch / "mirvalde" / "progress");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "mirvalde progress 2\nlevel 1\ncounter off\nbest 0 3 17\n");

    close(watch);
    forgetProgress();
    if (had)
        setenv("XDG_STATE_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
    fs::remove_all(scratch);
}
