// Soak: thousands of frames of the real game under seeded random keys, the invariants checked after each one.
// The frames run on the hand-set clock across every screen; a failure names its seed and frame.
//   MIRVALDE_SOAK_SEED=n MIRVALDE_SOAK_FRAMES=m   replay one seed, or run a longer soak by hand
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "game/levels.h"
#include "game/passwords.h"
#include "game/screen.h"
#include "game/state.h"
#include "support/screenplay.h"
#include "game/random.h"

namespace {

using screenplay::screenName;

namespace sp = screenplay;

// Every key the game reads except ESC, which would end it.
constexpr int WalkKeys[] = {VkLeft, VkUp, VkRight, VkDown, VkSpace, VkPageUp, VkPageDown};

struct Solution {
    int level;
    const char* moves;
};

const Solution Solutions[] = {
#include "level_solutions.inc"
};

// A seed plays the same game with any compiler and library.
struct Random {
    uint64_t state;
};

uint32_t nextNumber(Random& r)
{
    return static_cast<uint32_t>(nextRandom(&r.state) >> 32);
}

// True with probability `percent` / 100 (fractions allowed).
bool chance(Random& r, double percent)
{
    return nextNumber(r) % 100000u < static_cast<uint32_t>(percent * 1000.0);
}

int below(Random& r, int n)
{
    return static_cast<int>(nextNumber(r) % static_cast<uint32_t>(n));
}

bool inPlay(Screen s)
{
    return s == Screen::Playing || s == Screen::Paused;
}

bool validOrientation(int32_t x, int32_t y, int32_t z)
{
    auto unit = [](int32_t code, int axis) { return std::abs(code) == axis + 1 ? (code < 0 ? -1 : 1) : 0; };
    if (x == 0 || y == 0 || z == 0 || std::abs(x) > 3 || std::abs(y) > 3 || std::abs(z) > 3)
        return false;
    if (std::abs(x) == std::abs(y) || std::abs(x) == std::abs(z) || std::abs(y) == std::abs(z))
        return false;
    // Three different axes, and axisZ is minus axisX cross axisY: the 24 ways a cube can lie.
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        const int cross = unit(x, j) * unit(y, k) - unit(x, k) * unit(y, j);
        if (unit(z, i) != -cross)
            return false;
    }
    return true;
}

int stonesMinusOpenHoles()
{
    int n = 0;
    for (uint32_t x = 0; x < game.cols && x < BoardSize; ++x)
        for (uint32_t z = 0; z < game.rows && z < BoardSize; ++z) {
            const int32_t cell = game.grid[x * BoardSize + z];
            n += cell == Stone ? 1 : cell == Hole ? -1 : 0;
        }
    return n;
}

bool lightEquals(const float expected[4])
{
    float v[4] = {};
    glGetLightfv(GL_LIGHT1, GL_DIFFUSE, v);
    return v[0] == expected[0] && v[1] == expected[1] && v[2] == expected[2] && v[3] == expected[3];
}

// One soak run: the random walk, the frame loop and the checks.
struct Soak {
    uint32_t seed;
    Random random;
    long frame = 0;
    std::string failure;            // the first broken invariant, with its seed and frame
    long screenFrames[ScreenCount] = {};
    int levelsWon = 0;
    int passwordsDialled = 0;
};

void fail(Soak& s, const std::string& what)
{
    if (!s.failure.empty())
        return;
    std::ostringstream out;
    out << "seed " << s.seed << ", frame " << s.frame << " (" << screenName(currentScreen()) << ", level "
        << game.level << "): " << what << "\n  replay with MIRVALDE_SOAK_SEED=" << s.seed
        << " MIRVALDE_SOAK_FRAMES=" << s.frame + 1;
    s.failure = out.str();
}

// Everything that must hold after any frame. `before` is the screen the frame was drawn for.
void checkFrame(Soak& s, Screen before)
{
    const Screen after = currentScreen();
    ++s.screenFrames[static_cast<int>(after)];
    if (game.cols > BoardSize || game.rows > BoardSize)
        fail(s, "the level is " + std::to_string(game.cols) + " x " + std::to_string(game.rows));
    if (game.cellX >= game.cols || game.cellZ >= game.rows) {
        fail(s, "the ball's cell " + std::to_string(game.cellX) + ", " + std::to_string(game.cellZ) +
                    " lies outside the level");
    } else {
        const int32_t under = game.grid[game.cellX * BoardSize + game.cellZ];
        if (under != Floor && under != Exit)
            fail(s, "the ball stands on cell code " + std::to_string(under));
    }
    if (!validOrientation(game.axisX, game.axisY, game.axisZ))
        fail(s, "orientation " + std::to_string(game.axisX) + " " + std::to_string(game.axisY) + " " +
                    std::to_string(game.axisZ) + " is none of the 24");
    if (!(game.viewTilt >= -45.0f && game.viewTilt <= 0.0f))
        fail(s, "viewTilt " + std::to_string(game.viewTilt));
    if (game.menuIndex < 0 || game.menuIndex > 3)
        fail(s, "menuIndex " + std::to_string(game.menuIndex));
    for (int32_t letter : game.letters)
        if (letter < 0 || letter > 25)
            fail(s, "a password letter is " + std::to_string(letter));
    if (game.letterCursor < 0 || game.letterCursor > 4)
        fail(s, "letterCursor " + std::to_string(game.letterCursor));
    if (game.level < 0 || game.level > LevelCount)
        fail(s, "level " + std::to_string(game.level));

    const bool dim =
        after == Screen::Help || after == Screen::Credits || after == Screen::Password || after == Screen::Paused;
    if (!lightEquals(dim ? lightDim : lightFull))
        fail(s, std::string("the light is not ") + (dim ? "lightDim" : "lightFull"));

    // The board holds the current level all through the intro, which loads it as it comes up, and all
    // through play; a stone in flight is off the board until it lands.
    const bool boardIsLevel = before == Screen::Intro || (inPlay(before) && inPlay(after));
    if (boardIsLevel && !(game.moving && game.pushing) && game.level < LevelCount) {
        const LevelShape& shape = LevelShapes[game.level];
        const int expected = shape.stones - shape.holes;
        const int seen = stonesMinusOpenHoles();
        if (seen != expected)
            fail(s, "stones minus open holes is " + std::to_string(seen) + ", the level holds " +
                        std::to_string(expected));
    }
}

// One frame `ms` after the last, drawn through the dispatcher and checked.
void step(Soak& s, double ms)
{
    const Screen before = currentScreen();
    sp::nextFrame(ms);
    ++s.frame;
    checkFrame(s, before);
    if (before == Screen::Playing && (currentScreen() == Screen::Intro || currentScreen() == Screen::Final))
        ++s.levelsWon;
}

void frames(Soak& s, int n, double ms = 16.0)
{
    for (int i = 0; i < n && s.failure.empty(); ++i)
        step(s, ms);
}

// Taps a key as a player would: down for a frame, then up, then rest until every page delay is over.
void tapKey(Soak& s, int key)
{
    sp::press(key);
    step(s, 16.0);
    sp::release(key);
    frames(s, 11);  // 176 ms: past the password page's 150 ms
}

// On the open password page: dials level n's code with the arrows and confirms it with SPACE.
void dialLevel(Soak& s, int n)
{
    sp::releaseAll();
    frames(s, 12);
    for (int i = 0; i < PasswordLength && s.failure.empty(); ++i) {
        const int k = game.letterCursor;
        const int want = PasswordTable[n][k] - 1;
        const int up = (want - game.letters[k] + 26) % 26;
        for (int j = 0; j < (up <= 13 ? up : 26 - up); ++j)
            tapKey(s, up <= 13 ? VkUp : VkDown);
        tapKey(s, VkRight);
    }
    tapKey(s, VkSpace);
    ++s.passwordsDialled;
}

int arrowOf(char move)
{
    switch (move) {
    case 'u': case 'U': return VkUp;
    case 'd': case 'D': return VkDown;
    case 'l': case 'L': return VkLeft;
    default:            return VkRight;
    }
}

// Plays moves from the level's start: each arrow held until its move starts, then the move run out.
void playMoves(Soak& s, const char* moves)
{
    sp::releaseAll();
    for (const char* m = moves; *m && s.failure.empty() && currentScreen() == Screen::Playing; ++m) {
        sp::press(arrowOf(*m));
        for (int i = 0; i < 5 && !game.moving && s.failure.empty(); ++i)
            step(s, 16.0);
        sp::release(arrowOf(*m));
        for (int i = 0; i < 30 && game.moving && s.failure.empty(); ++i)
            step(s, 16.0);
    }
    frames(s, 2);
}

const Solution* solutionOf(int level)
{
    for (const Solution& solution : Solutions)
        if (solution.level == level)
            return &solution;
    return nullptr;
}

// A level with no stored solution is won the short way: the ball is put on a floor cell beside an exit and
// rolled onto it by its arrow, so the move, the win and the next screen all run through the real rules.
void rollOntoExit(Soak& s)
{
    sp::releaseAll();
    for (int i = 0; i < 30 && game.moving && s.failure.empty(); ++i)
        step(s, 16.0);
    if (game.moving || currentScreen() != Screen::Playing)
        return;
    // Where the neighbour lies from the exit, and the move that rolls from there onto it.
    const struct { int dx, dz; const char* move; } sides[] = {{1, 0, "l"}, {-1, 0, "r"}, {0, 1, "u"}, {0, -1, "d"}};
    for (uint32_t x = 0; x < game.cols; ++x)
        for (uint32_t z = 0; z < game.rows; ++z) {
            if (game.grid[x * BoardSize + z] != Exit)
                continue;
            for (const auto& side : sides) {
                const int64_t nx = static_cast<int64_t>(x) + side.dx, nz = static_cast<int64_t>(z) + side.dz;
                if (nx < 0 || nz < 0 || nx >= game.cols || nz >= game.rows ||
                    game.grid[nx * BoardSize + nz] != Floor)
                    continue;
                sp::releaseAll();
                game.cellX = static_cast<uint32_t>(nx);
                game.cellZ = static_cast<uint32_t>(nz);
                game.ballX = static_cast<float>(nx);
                game.ballZ = static_cast<float>(nz);
                playMoves(s, side.move);
                return;
            }
        }
}

// The random walk: each key goes down or up at random, held from one frame to about a second, with now and
// then a stall of the clock. On top of it, now and then, the carousel or the pause menu is taken straight to
// an entry, a level's code is dialled on the password page, and a level that has just begun is won, so every
// page, the intro and the final screen come round in every run.
void runSoak(Soak& s, long frameCount)
{
    sp::restart();
    sp::releaseAll();
    while (s.frame < frameCount && s.failure.empty()) {
        const Screen screen = currentScreen();
        if (screen == Screen::Password && chance(s.random, 2)) {
            // Mostly the last level, whose win leads to the final screen.
            dialLevel(s, chance(s.random, 75) ? LevelCount - 1 : below(s.random, LevelCount));
            continue;
        }
        if (screen == Screen::Carousel && chance(s.random, 1)) {
            // Straight to an entry: each LEFT turns the row a quarter turn in 300 ms, then SPACE opens it.
            const int target = below(s.random, 4);
            sp::releaseAll();
            for (int turns = 0; turns < 4 && game.menuIndex != target && s.failure.empty(); ++turns) {
                sp::press(VkLeft);
                step(s, 16.0);
                sp::release(VkLeft);
                frames(s, 20);
            }
            tapKey(s, VkSpace);
            continue;
        }
        if (screen == Screen::Paused && chance(s.random, 1)) {
            // An entry of the pause menu taken on purpose: resume, restart, back or title.
            const int target = below(s.random, 4);
            sp::releaseAll();
            for (int steps = 0; steps < 4 && game.menuIndex != target && s.failure.empty(); ++steps)
                tapKey(s, VkDown);
            tapKey(s, VkSpace);
            continue;
        }
        if (screen == Screen::Intro && chance(s.random, 5)) {
            // Mostly the level is then won; else play begins with whatever arrows the walk holds down.
            const bool win = chance(s.random, 85);
            if (win)
                sp::releaseAll();
            tapKey(s, VkSpace);
            if (win && currentScreen() == Screen::Playing) {
                if (const Solution* solution = solutionOf(game.level))
                    playMoves(s, solution->moves);
                else
                    rollOntoExit(s);
            }
            continue;
        }
        for (int key : WalkKeys) {
            const bool space = key == VkSpace;
            if (space && screen == Screen::Intro)
                continue;  // the intro's SPACE is the director's, so the levels it reaches get played
            if (!game.keys[key]) {
                // SPACE rarely, or the pause menu would hide most of the play.
                if (chance(s.random, space ? 1.0 : key == VkPageUp || key == VkPageDown ? 0.7 : 2.5))
                    sp::press(key);
            } else if (chance(s.random, space ? 30.0 : 12.0)) {
                sp::release(key);
            }
        }
        double ms = 16.0;
        if (chance(s.random, 0.2))
            ms = 200.0 + below(s.random, 2000);  // a stall: the clap, a busy machine
        else if (chance(s.random, 10))
            ms = 1.0 + below(s.random, 40);
        step(s, ms);
    }
    sp::releaseAll();
}

std::string summary(const Soak& s)
{
    std::ostringstream out;
    out << "seed " << s.seed << ": " << s.frame << " frames, " << s.levelsWon << " levels won, "
        << s.passwordsDialled << " codes dialled;";
    for (int i = 0; i < ScreenCount; ++i)
        out << " " << screenName(static_cast<Screen>(i)) << " " << s.screenFrames[i];
    return out.str();
}

class SoakTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The sound device is not opened: every cue, the blocking applause too, is silent and returns at once.
        std::string why;
        opened = sp::openScene(160, 120, &why);
        reason = why;
    }

    static void TearDownTestSuite()
    {
        if (opened)
            sp::closeScene();
    }

    void SetUp() override
    {
        if (!opened)
            GTEST_SKIP() << reason;
    }

    static bool opened;
    static std::string reason;
};

bool SoakTest::opened = false;
std::string SoakTest::reason;

long envNumber(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

TEST_F(SoakTest, RandomKeysOverEveryScreenKeepEveryInvariant)
{
    std::vector<uint32_t> seeds = {3, 7, 13};
    if (const long seed = envNumber("MIRVALDE_SOAK_SEED", -1); seed >= 0)
        seeds = {static_cast<uint32_t>(seed)};
    const long frameCount = envNumber("MIRVALDE_SOAK_FRAMES", 5000);

    long seen[ScreenCount] = {};
    for (uint32_t seed : seeds) {
        Soak s;
        s.seed = seed;
        s.random.state = seed;
        runSoak(s, frameCount);
        ASSERT_TRUE(s.failure.empty()) << s.failure;
        std::printf("%s\n", summary(s).c_str());
        for (int i = 0; i < ScreenCount; ++i)
            seen[i] += s.screenFrames[i];
    }
    for (int i = 0; i < ScreenCount; ++i)
        EXPECT_GT(seen[i], 0) << "the walk never reached the " << screenName(static_cast<Screen>(i)) << " screen";
}

}  // namespace
