// The counts on screen: the numbers in Roman numerals, the counter line over play, the level's title in the
// pause menu, and the result line on the intro after a win, each where no other text is, at every shape of
// window, and read back off the pixels.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "game/levels.h"
#include "game/state.h"
#include "render/backdrop.h"
#include "render/board.h"
#include "render/font.h"
#include "render/glyphs.h"
#include "screens/counts.h"
#include "screens/dispatcher.h"
#include "screens/help.h"
#include "screens/pause.h"
#include "shell/window.h"
#include "support/screenplay.h"
#include "support/support.h"

using namespace screenplay;

namespace {

class Counts : public ::testing::Test {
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
    void TearDown() override { resizeScene(800, 600); }
};

std::string numeral(int n)
{
    char out[64] = "unchanged";
    return romanNumeral(n, out, sizeof out) > 0 ? out : "";
}

TEST(CountsText, NumbersAreRomanAndZeroIsNone)
{
    const struct {
        int n;
        const char* text;
    } cases[] = {
        {0, "none"}, {1, "I"}, {3, "III"}, {4, "IV"}, {9, "IX"}, {14, "XIV"}, {34, "XXXIV"}, {40, "XL"},
        {49, "XLIX"}, {90, "XC"}, {388, "CCCLXXXVIII"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}, {5000, "MMMMM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numeral(c.n), c.text) << c.n;
    char small[4];
    EXPECT_EQ(romanNumeral(8, small, sizeof small), 0u) << "VIII does not fit";
    EXPECT_EQ(romanNumeral(7, small, sizeof small), 3u);
}

TEST(CountsText, TheLinesSayTheLevelAndItsCounts)
{
    char line[256];
    game = GameState{};
    const struct {
        int level;
        const char* title;
    } titles[] = {
        {0, "level@I@@first@push"}, {16, "level@XVII@@temple@court"}, {32, "level@XXXIII@@great@hall"},
        {33, "level@XXXIV@@sanctum"},
    };
    for (const auto& t : titles) {
        game.level = t.level;
        levelTitleText(line, sizeof line);
        EXPECT_STREQ(line, t.title);
    }
    game.level = LevelCount;
    EXPECT_EQ(levelTitleText(line, sizeof line), 0u) << "no level past the last";

    game.level = 16;
    game.moveCount = 85;
    game.pushCount = 31;
    counterLineText(line, sizeof line);
    EXPECT_STREQ(line, "level@XVII@@temple@court@@@moves@LXXXV@@pushes@XXXI@@fewest@XXX");
    game.moveCount = game.pushCount = 0;
    counterLineText(line, sizeof line);
    EXPECT_STREQ(line, "level@XVII@@temple@court@@@moves@none@@pushes@none@@fewest@XXX");

    // The result belongs to the intro right after the win, and to no other.
    game.level = 17;
    game.wonLevel = 16;
    game.won = LevelRecord{33, 90};
    game.records[16] = LevelRecord{31, 85};
    game.wonRecord = false;
    resultLineText(line, sizeof line);
    EXPECT_STREQ(line, "pushes@XXXIII@@moves@XC@@fewest@XXX@@@best@XXXI\\LXXXV");
    game.wonRecord = true;
    game.records[16] = game.won;
    resultLineText(line, sizeof line);
    EXPECT_STREQ(line, "pushes@XXXIII@@moves@XC@@fewest@XXX@@@new@best~");
    game.level = 20;
    EXPECT_EQ(resultLineText(line, sizeof line), 0u);
    game = GameState{};
}

struct Shape {
    const char* name;
    int width, height;
};
const Shape Shapes[] = {{"4:3", 800, 600}, {"tall", 450, 600}, {"wide", 800, 375}};

// The pause menu's title overlaps none of the menu's other texts, on every level and at every shape.
TEST_F(Counts, ThePauseMenusTitleMeetsNoOtherText)
{
    for (const Shape& shape : Shapes) {
        SCOPED_TRACE(shape.name);
        resizeScene(shape.width, shape.height);
        for (int level = 0; level < LevelCount; ++level) {
            SCOPED_TRACE(testing::Message() << "level " << level);
            ScreenStage s;
            s.screen = Screen::Paused;
            s.level = level;
            stage(s);
            const WindowRect title = levelTitleRect();
            ASSERT_GT(title.width, 0);
            EXPECT_GE(title.x, 0);
            EXPECT_LE(title.x + title.width, shape.width);
            const TextsOverBoard texts = pauseMenuTexts();
            int found = 0;
            for (int t = 0; t < texts.count; ++t) {
                const WindowRect& r = texts.rects[t];
                if (r.x == title.x && r.y == title.y && r.width == title.width && r.height == title.height) {
                    ++found;
                    continue;
                }
                EXPECT_FALSE(rectsOverlap(r, title)) << "text " << t;
            }
            EXPECT_EQ(found, 1) << "the exit signs keep out of the title too";
        }
    }
}

// Tab's line changes the picture only inside its own rectangle, which lies in the window and meets none of the
// help's lines; with the line off the picture is the one the game always drew.
TEST_F(Counts, TheCounterLineDrawsOnlyWhereItSays)
{
    for (const Shape& shape : Shapes) {
        SCOPED_TRACE(shape.name);
        resizeScene(shape.width, shape.height);
        for (int level : {0, 16, 32}) {
            SCOPED_TRACE(testing::Message() << "level " << level);
            ScreenStage s;
            s.screen = Screen::Playing;
            s.level = level;
            stage(s);
            frameAt(now());
            const std::vector<uint8_t> off = readFrame(shape.width, shape.height);
            EXPECT_EQ(counterLineRect().width, 0);
            stage(s);
            game.showCounter = true;
            game.moveCount = 388;
            game.pushCount = 88;
            const WindowRect line = counterLineRect();
            frameAt(now());
            const std::vector<uint8_t> on = readFrame(shape.width, shape.height);
            ASSERT_GT(line.width, 0);
            EXPECT_GE(line.x, 0);
            EXPECT_LE(line.x + line.width, shape.width);
            EXPECT_LE(line.y + line.height, shape.height);
            // The help's lines, the most it prints at once, lie elsewhere.
            game.boardLost = true;
            TextsOverBoard help;
            addHelpTexts(&help);
            EXPECT_GT(help.count, 0);
            for (int t = 0; t < help.count; ++t)
                EXPECT_FALSE(rectsOverlap(help.rects[t], line)) << "the help's line " << t;
            game.boardLost = false;
            game.noHintShown = true;
            help = TextsOverBoard{};
            addHelpTexts(&help);
            EXPECT_GT(help.count, 0);
            for (int t = 0; t < help.count; ++t)
                EXPECT_FALSE(rectsOverlap(help.rects[t], line)) << "the help's line " << t;
            int inside = 0, outside = 0;
            for (int y = 0; y < shape.height; ++y)
                for (int x = 0; x < shape.width; ++x) {
                    const size_t i = 3 * (static_cast<size_t>(y) * shape.width + x);
                    if (on[i] == off[i] && on[i + 1] == off[i + 1] && on[i + 2] == off[i + 2])
                        continue;
                    (rectsOverlap(line, {x, y, 1, 1}) ? inside : outside) += 1;
                }
            EXPECT_GT(inside, 200) << "the line is drawn";
            EXPECT_EQ(outside, 0);
        }
    }
}

// The intro's picture with the expected line printed by the test itself over the intro of a level reached by
// its code: the same pixels, or the line says something else, or stands elsewhere, or moves another text.
std::vector<uint8_t> introWith(const std::string& line)
{
    const GameState played = game;
    game.wonLevel = -1;
    game.backdropAngle = 40.0f;
    game.backdropPhase = 70.0f;
    frameAt(now());
    if (!line.empty()) {
        const float scale = 0.6f;
        const float width = (25.0f * static_cast<float>(line.size() - 1) + 32.0f) * scale;
        printScaledText(scale, static_cast<int>((800 - width) / 2.0f), 405, "%s", line.c_str());
    }
    std::vector<uint8_t> picture = readFrame(800, 600);
    game = played;
    return picture;
}

std::vector<uint8_t> introAsShown()
{
    game.backdropAngle = 40.0f;
    game.backdropPhase = 70.0f;
    frameAt(now());
    return readFrame(800, 600);
}

// Level 0 won from the keyboard: the next intro says how, once as a first best and once against a better
// record kept before.
TEST_F(Counts, TheIntroAfterAWinSaysHowItWent)
{
    const struct {
        const char* name;
        LevelRecord before;
        const char* line;
    } cases[] = {
        {"a first win", {}, "pushes@III@@moves@XVII@@fewest@III@@@new@best~"},
        {"a worse win", {3, 11}, "pushes@III@@moves@XVII@@fewest@III@@@best@III\\XI"},
        {"a better win", {4, 11}, "pushes@III@@moves@XVII@@fewest@III@@@new@best~"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenStage s;
        s.screen = Screen::Playing;
        stage(s);
        game.records[0] = c.before;
        playByKeys("uRuurrdDuullddRdd");  // level 0 in 17 moves, 3 of them pushes
        ASSERT_TRUE(game.showIntro);
        ASSERT_EQ(game.level, 1);
        nextFrame();  // the intro's first frame
        const std::vector<uint8_t> shown = introAsShown();
        EXPECT_TRUE(shown == introWith(c.line)) << "the intro does not show \"" << c.line << "\" where it should";
    }
    // An intro reached by its code shows no result.
    ScreenStage s;
    s.screen = Screen::Intro;
    s.level = 1;
    stage(s);
    nextFrame();
    EXPECT_TRUE(introAsShown() == introWith(""));
}

}  // namespace
