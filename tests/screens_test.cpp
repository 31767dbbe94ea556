// The title, intro and final screens frame by frame: the carousel's timing, held keys, the dimmed spheres
// under a page, the intro skipped by a held SPACE, and the final screen's music, latch and sphere row.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <cmath>

#include "game/passwords.h"
#include "game/state.h"
#include "platform/sound.h"
#include "render/backdrop.h"
#include "screens/finale.h"
#include "support/screenplay.h"
#include "support/support.h"

using namespace screenplay;

namespace {

constexpr int Width = 400, Height = 300;

class Screens : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!openScene(Width, Height, &why))
            GTEST_SKIP() << why;
        restart();
    }
    void TearDown() override { closeScene(); }
};

// Mean brightness (r + g + b) of a 5 x 5 block of the back buffer around (x, y).
double brightnessAround(int x, int y)
{
    double sum = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const Rgb p = readPixel(x + dx, y + dy);
            sum += p.r + p.g + p.b;
        }
    return sum / 25.0;
}

// Window column of the centre of title sphere i, seen from the eye through the 45-degree view.
int sphereColumn(int i)
{
    const double x = 2.1 * i - 7.5;
    const double ndc = x / (18.0 * std::tan(22.5 * M_PI / 180.0) * Width / Height);
    return static_cast<int>(std::lround((ndc + 1.0) / 2.0 * Width));
}

}  // namespace

TEST_F(Screens, HeldLeftTurnsTheRowOncePer300MsAndWinsOverRight)
{
    struct Moment { double ms; int32_t entry; float angle; };
    // From entry 0, LEFT and RIGHT held together from t = 0 on.
    const Moment timeline[] = {
        {  0.0, 1,   0.0f},
        {150.0, 1,  45.0f},
        {299.0, 1,  89.7f},
        {300.0, 1,  90.0f},   // the snap; the next step may start from the next frame
        {301.0, 2,  90.0f},
        {451.0, 2, 135.0f},
        {601.0, 2, 180.0f},
        {602.0, 3, 180.0f},
    };
    const double t = now();
    press(VkLeft);
    press(VkRight);
    for (const Moment& m : timeline) {
        SCOPED_TRACE(m.ms);
        frameAt(t + m.ms);
        EXPECT_EQ(game.menuIndex, m.entry);
        EXPECT_NEAR(game.carouselAngle, m.angle, 1e-3);
    }
}

TEST_F(Screens, HeldSpaceOpensAPageOnceAndArrowsLeaveItAlone)
{
    press(VkSpace);
    for (int i = 0; i < 10; ++i)
        nextFrame(50.0);
    EXPECT_FALSE(game.mainView);
    press(VkLeft);
    press(VkRight);
    nextFrame(400.0);
    EXPECT_EQ(game.menuIndex, 0);
    EXPECT_FLOAT_EQ(game.carouselAngle, 0.0f);
    releaseAll();
    nextFrame();
    tap(VkSpace);
    EXPECT_TRUE(game.mainView);
}

TEST_F(Screens, AnOpenPageDimsTheSpheresBehindIt)
{
    // Entry 2: the password page leaves the middle of the window, where the row stands, free of text.
    game.menuIndex = 2;
    game.carouselAngle = 180.0f;
    nextFrame();
    nextFrame();
    const double lit = brightnessAround(sphereColumn(3), Height / 2) + brightnessAround(sphereColumn(4), Height / 2);
    tap(VkSpace);
    ASSERT_FALSE(game.mainView);
    nextFrame();
    const double dimmed = brightnessAround(sphereColumn(3), Height / 2) + brightnessAround(sphereColumn(4), Height / 2);
    EXPECT_GT(lit, 60.0);
    EXPECT_LT(dimmed, 0.5 * lit);
}

TEST_F(Screens, TheFirstTitleFrameShowsTheBackdropOverTheSpheresAndTheNextShowsThem)
{
    // Before the first text the depth test is off, and the backdrop, drawn after the spheres, covers them.
    glDisable(GL_DEPTH_TEST);
    game.menuIndex = 2;
    game.carouselAngle = 180.0f;
    const int x = sphereColumn(3), y = Height / 2;
    auto backdropAlone = [&](float angle, float phase) {
        game.backdropAngle = angle;
        game.backdropPhase = phase;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        drawBackdrop();
        return readPixel(x, y);
    };
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame == 0 ? "first frame, depth test off" : "second frame, depth test on");
        const float angle = game.backdropAngle, phase = game.backdropPhase;
        nextFrame();
        const Rgb shown = readPixel(x, y);
        const float angleAfter = game.backdropAngle, phaseAfter = game.backdropPhase;
        const Rgb backdrop = backdropAlone(angle, phase);
        game.backdropAngle = angleAfter;
        game.backdropPhase = phaseAfter;
        const bool same = shown.r == backdrop.r && shown.g == backdrop.g && shown.b == backdrop.b;
        EXPECT_EQ(same, frame == 0);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));  // switched on by the first frame's texts
    }
}

TEST_F(Screens, SpaceHeldFromThePasswordPageLeavesTheIntroUpUntilAFreshPress)
{
    game.menuIndex = 2;
    tap(VkSpace);
    for (int k = 0; k < 5; ++k)
        game.letters[k] = PasswordTable[6][k] - 1;
    press(VkSpace);
    nextFrame();  // closes the page: the code matches
    EXPECT_FALSE(game.inTitle);
    EXPECT_TRUE(game.showIntro);
    for (int frame = 0; frame < 3; ++frame) {
        nextFrame();  // the intro, with the confirming SPACE still held
        EXPECT_TRUE(game.showIntro);
    }
    release(VkSpace);
    nextFrame();
    EXPECT_TRUE(game.showIntro);
    press(VkSpace);
    nextFrame();  // a new press begins the level
    EXPECT_FALSE(game.showIntro);
    EXPECT_TRUE(game.spaceLatch);
    nextFrame();  // play, and the held SPACE does not pause it
    EXPECT_TRUE(game.mainView);
    EXPECT_EQ(game.level, 6);
}

TEST_F(Screens, TheIntroIgnoresArrowsAndTiltKeys)
{
    game.inTitle = false;
    game.showIntro = true;
    game.level = 3;
    const GameState before = game;
    for (int key : {VkLeft, VkUp, VkRight, VkDown, VkPageUp, VkPageDown})
        press(key);
    for (int i = 0; i < 5; ++i)
        nextFrame(200.0);
    EXPECT_TRUE(game.showIntro);
    EXPECT_EQ(game.viewTilt, before.viewTilt);
    EXPECT_EQ(game.moveDX, 0);
    EXPECT_EQ(game.moveDZ, 0);
    EXPECT_EQ(game.menuIndex, before.menuIndex);
    EXPECT_EQ(game.letterCursor, before.letterCursor);
    EXPECT_EQ(game.inputReady, before.inputReady);
}

// The backdrop drifts by one step in every frame of every screen: moved on once by the screen, never by its
// drawing as well.
TEST_F(Screens, EveryScreensFrameMovesTheBackdropOnOnce)
{
    for (Screen screen : {Screen::Carousel, Screen::Help, Screen::Credits, Screen::Password, Screen::Playing,
                          Screen::Paused, Screen::Intro, Screen::Final}) {
        SCOPED_TRACE(screenName(screen));
        ScreenStage s;
        s.screen = screen;
        s.level = 3;
        stage(s);
        game.backdropAngle = 12.5f;
        game.backdropPhase = 40.0f;
        nextFrame();
        EXPECT_EQ(currentScreen(), screen);
        EXPECT_EQ(game.backdropAngle, 12.5f + 0.009f);
        EXPECT_EQ(game.backdropPhase, 40.0f + 0.03f);
    }
}

TEST_F(Screens, FinalSpheresReturnToTheRowsBaseAfterEachOne)
{
    game.inTitle = false;
    game.showIntro = true;
    game.level = LevelCount;
    for (float phase : {0.0f, 1.3f, 57.0f}) {
        SCOPED_TRACE(phase);
        game.backdropAngle = phase;
        game.backdropPhase = 2.0f * phase;
        nextFrame();
        float m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        const float base[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -7, 1};
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(m[i], base[i], 1e-4) << "element " << i;
    }
}

// The spheres bob with the backdrop's phases as the frame's own step leaves them: the middle one stands on the
// line of sight at x = 0, sin(2P) nearer than its row, so the depth at the window's centre is its front.
TEST_F(Screens, FinalSpheresBobWithThePhasesOfTheFramesStep)
{
    game.inTitle = false;
    game.showIntro = true;
    game.level = LevelCount;
    game.backdropAngle = 0.0f;
    game.backdropPhase = 0.0f;
    nextFrame();
    float depth = 0.0f;
    glReadPixels(Width / 2, Height / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    const double nearest = static_cast<double>(0.1f), farthest = 100.0;
    const double ndc = 2.0 * depth - 1.0;
    const double distance = 2.0 * farthest * nearest / ((farthest + nearest) - ndc * (farthest - nearest));
    // The row at 7, the sphere's radius 1, the bob of this frame's P = 0.03; the facets lie up to 0.02 behind
    // the true surface.
    const double front = 7.0 - 1.0 - std::sin(2.0 * 0.03);
    EXPECT_GE(distance, front - 0.005);
    EXPECT_LE(distance, front + 0.025);
}

TEST_F(Screens, FinalScreenTakesOnlyAFreshSpacePress)
{
    game.inTitle = false;
    game.showIntro = true;
    game.level = LevelCount;
    game.menuIndex = 2;
    // SPACE still held from the press that resumed the game before the last move.
    game.spaceLatch = true;
    press(VkSpace);
    nextFrame();
    nextFrame();
    EXPECT_FALSE(game.inTitle);
    release(VkSpace);
    nextFrame();
    tap(VkSpace);
    EXPECT_TRUE(game.inTitle);
    EXPECT_EQ(game.level, LevelCount);
    EXPECT_TRUE(game.showIntro);
    // Back on the entry the menu last held, standing at its angle once the carousel's 300 ms have run.
    nextFrame(300.0);
    EXPECT_TRUE(game.mainView);
    EXPECT_EQ(game.menuIndex, 2);
    EXPECT_FLOAT_EQ(game.carouselAngle, 180.0f);
}

TEST_F(Screens, FinalMusicStartsOnTheFirstFrameOnlyWhenAMenuStepIsReady)
{
    openSound();
    if (!Mix_QuerySpec(nullptr, nullptr, nullptr) || access("Data/music.wav", R_OK) != 0) {
        closeSound();
        GTEST_SKIP() << "no audio device or no Data/music.wav";
    }
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "a menu step was ready" : "the last menu step was still pending");
        game.inTitle = false;
        game.showIntro = true;
        game.level = LevelCount;
        game.inputReady = ready;
        const int before = lastCuePlayed().count;
        nextFrame();
        EXPECT_EQ(lastCuePlayed().count - before, ready ? 1 : 0);
        if (ready) {
            EXPECT_EQ(lastCuePlayed().cue, Cue::FinalMusic);
            EXPECT_TRUE(cueSounding());
        }
        EXPECT_FALSE(game.inputReady);
        // Later frames never start it again.
        nextFrame();
        nextFrame();
        EXPECT_EQ(lastCuePlayed().count - before, ready ? 1 : 0);
    }
    closeSound();
}
