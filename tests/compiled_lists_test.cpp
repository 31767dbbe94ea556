// The compiled text lines and spheres against the drawing they stand for: exactly the same pixels on
// boards and screens, with more texts than the cache holds, and frame for frame through play that pushes
// stones onto floor and into holes, takes a push back and restarts the level under the pause menu's text.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/levels.h"
#include "game/state.h"
#include "render/font.h"
#include "render/light.h"
#include "render/spheres.h"
#include "render/textcache.h"
#include "render/textures.h"
#include "support/screenplay.h"
#include "support/support.h"

using namespace screenplay;

namespace {

constexpr int Width = 320, Height = 240;

int differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int count = 0;
    for (size_t i = 0; i < a.size(); i += 3)
        count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return count;
}

uint64_t hashFrame()
{
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (uint8_t byte : readFrame(Width, Height))
        hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

// Without their lists texts are drawn from the glyph lists and spheres from the quadric.
void dropLists()
{
    deleteTextCache();
    deleteSphereLists();
}

void makeLists()
{
    buildTextCache();
    buildSphereLists();
}

class CompiledLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!openScene(Width, Height, &why))
            GTEST_SKIP() << why;
        restart();
        // A title frame first, as in the game.
        frameAt(now() + 17.0);
    }
    void TearDown() override { closeScene(); }
};

void enterLevel(int level, float tilt, bool paused)
{
    restart();
    game.level = level;
    loadLevel();
    game.inTitle = false;
    game.viewTilt = tilt;
    game.mainView = !paused;
    game.inputLocked = paused;
    setLightDiffuse(paused ? lightDim : lightFull);
}

void enterPage(int entry)
{
    restart();
    game.menuIndex = entry;
    game.mainView = false;
    const int32_t letters[5] = {3, 14, 0, 25, 7};
    for (int k = 0; k < 5; ++k)
        game.letters[k] = letters[k];
    setLightDiffuse(lightDim);
}

struct Still {
    const char* name;
    void (*enter)();
};

const Still Stills[] = {
    {"level 0",                   [] { enterLevel(0, 0.0f, false); }},
    {"level 13, tilted",          [] { enterLevel(13, -30.0f, false); }},
    {"level 32 (its exit)",       [] { enterLevel(32, 0.0f, false); }},
    {"level 32, paused",          [] { enterLevel(32, -12.5f, true); }},
    {"title, turning",            [] { restart(); game.carouselAngle = 37.25f; }},
    {"help page",                 [] { enterPage(0); }},
    {"credits page",              [] { enterPage(1); }},
    {"password page",             [] { enterPage(2); }},
    {"intro of level 20",         [] { restart(); game.inTitle = false; game.showIntro = true; game.level = 20; }},
    {"final screen, spheres up",  [] {
         restart();
         game.inTitle = false;
         game.showIntro = true;
         game.level = LevelCount;
         game.backdropPhase = 41.0f;
         game.backdropAngle = 13.0f;
     }},
};

}  // namespace

// A sphere, lit and textured, turned so that its far half lies across its near half, with the depth test
// on or off: with only its near half drawn, the two give the same pixels.
std::vector<uint8_t> sphereWithDepthTest(bool depthTest)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -4.0f);
    glRotatef(70.0f, 1.0f, 0.3f, 0.0f);
    glBindTexture(GL_TEXTURE_2D, textures[TexBall]);
    if (!depthTest)
        glDisable(GL_DEPTH_TEST);
    drawSphere(MenuSphereRadius);
    glEnable(GL_DEPTH_TEST);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));  // the blocks' faces are not wound for culling
    return readFrame(Width, Height);
}

TEST_F(CompiledLists, ASphereDrawsOnlyItsNearHalfFromItsListAndFromTheQuadric)
{
    for (bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "from its list" : "from the quadric");
        if (!listed)
            dropLists();
        const std::vector<uint8_t> tested = sphereWithDepthTest(true);
        EXPECT_EQ(differingPixels(sphereWithDepthTest(false), tested), 0);
        int lit = 0;
        for (size_t i = 0; i < tested.size(); i += 3)
            lit += tested[i] + tested[i + 1] + tested[i + 2] > 0;
        EXPECT_GT(lit, Width * Height / 10);  // the sphere is there
    }
    makeLists();
}

TEST_F(CompiledLists, StillBoardsAndScreensDrawWhatTheStraightDrawingDraws)
{
    for (const Still& still : Stills) {
        SCOPED_TRACE(still.name);
        still.enter();
        const GameState before = game;
        const double at = now() + 17.0;
        frameAt(at);
        const std::vector<uint8_t> compiled = readFrame(Width, Height);

        game = before;
        dropLists();
        frameAt(at);
        const std::vector<uint8_t> straight = readFrame(Width, Height);
        makeLists();
        EXPECT_EQ(differingPixels(compiled, straight), 0);
    }
}

TEST_F(CompiledLists, MoreTextsThanTheCacheHoldsDrawWhatTheGlyphListsDraw)
{
    // Forty texts, twice over: every line of the cache is taken and taken again by another text.
    auto printMany = [] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < 40; ++i)
                printText(5 + 17 * (i % 8), 10 + 14 * i, "line@%d@of@forty@%c", i, 'A' + round);
        printText(5, 580, "%s", "");
    };
    printMany();
    const std::vector<uint8_t> compiled = readFrame(Width, Height);
    printMany();  // now mostly from lines compiled in the first frame
    const std::vector<uint8_t> again = readFrame(Width, Height);
    dropLists();
    printMany();
    const std::vector<uint8_t> straight = readFrame(Width, Height);
    makeLists();
    EXPECT_EQ(differingPixels(compiled, straight), 0);
    EXPECT_EQ(differingPixels(again, straight), 0);
}

namespace {

struct PlayRun {
    std::vector<uint64_t> frames;
    int filled = 0;   // pushes that filled a hole
    int landed = 0;   // pushes that left the stone on floor
    bool undone = false, restarted = false;
};

int countCells(int32_t code)
{
    int count = 0;
    for (uint32_t x = 0; x < game.cols; ++x)
        for (uint32_t z = 0; z < game.rows; ++z)
            count += game.grid[x * BoardSize + z] == code;
    return count;
}

int keyOf(char move)
{
    switch (move | 0x20) {
    case 'u': return VkUp;
    case 'd': return VkDown;
    case 'l': return VkLeft;
    default: return VkRight;
    }
}

// Level 4 from its start: rolls and pushes from its stored solution, the last push taken back from the
// pause menu and made again, more pushes, then a restart from the pause menu and a few rolls.
PlayRun play()
{
    PlayRun run;
    auto frame = [&run] {
        nextFrame();
        run.frames.push_back(hashFrame());
    };
    auto tapKey = [&](int key) {
        press(key);
        frame();
        release(key);
        frame();
    };
    auto wait = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            frame();
    };
    auto moves = [&](const char* letters) {
        for (const char* m = letters; *m; ++m) {
            const std::vector<int32_t> board(game.grid, game.grid + BoardSize * BoardSize);
            const int holes = countCells(Hole);
            press(keyOf(*m));
            frame();
            while (game.moving)
                frame();
            release(keyOf(*m));
            if (!std::equal(board.begin(), board.end(), game.grid))
                ++(countCells(Hole) < holes ? run.filled : run.landed);
        }
    };
    auto choosePauseEntry = [&](int entry) {
        tapKey(VkSpace);
        for (int i = 0; i < entry; ++i) {
            tapKey(VkDown);
            wait(12);  // the menu's 200 ms between steps
        }
        tapKey(VkSpace);
    };

    enterLevel(4, 0.0f, false);
    wait(2);
    moves("ulLrrddlU");
    const std::vector<int32_t> pushed(game.grid, game.grid + BoardSize * BoardSize);
    choosePauseEntry(2);  // back
    run.undone = !std::equal(pushed.begin(), pushed.end(), game.grid);
    wait(2);
    moves("UruLLLl");
    choosePauseEntry(1);  // restart
    run.restarted = !game.undoValid && countCells(Stone) > 0;
    wait(2);
    moves("ulL");
    return run;
}

}  // namespace

TEST_F(CompiledLists, PlayDrawsFrameForFrameWhatTheStraightDrawingDraws)
{
    const PlayRun compiled = play();
    EXPECT_GT(compiled.filled, 0);
    EXPECT_GT(compiled.landed, 0);
    EXPECT_TRUE(compiled.undone);
    EXPECT_TRUE(compiled.restarted);

    dropLists();
    frameAt(now() + 17.0);
    const PlayRun straight = play();
    makeLists();

    ASSERT_EQ(compiled.frames.size(), straight.frames.size());
    for (size_t i = 0; i < compiled.frames.size(); ++i)
        ASSERT_EQ(compiled.frames[i], straight.frames[i]) << "frame " << i << " of " << compiled.frames.size();
}
