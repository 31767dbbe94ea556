// Each moment of the game that sounds plays its own cue in its own mode, through the real dispatcher and the
// real mixer on the dummy device: the push, the filled hole, the applause the whole game waits for, the
// carousel's turn, a page opened and closed, and the final music.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <string>

#include "game/state.h"
#include "platform/sound.h"
#include "support/mixclock.h"
#include "support/replay.h"
#include "support/screenplay.h"

using namespace screenplay;

namespace {

struct CueMoment {
    const char* name;
    void (*before)();  // brings the game to the moment's threshold
    void (*during)();  // the frames in which the cue must start
    const char* file;  // the game's data file that must sound
    CueMode mode;
};

void pushStart()
{
    press(VkRight);
    nextFrame();
}

void moveEnd()
{
    nextFrame(250.0);
}

void stoneBeforeFloor() { putBoard({"@o."}); }
void stoneBeforeHole() { putBoard({"@o_"}); pushStart(); }
void ballBeforeExit() { putBoard({"@E"}); pushStart(); }
void carousel() { restart(); }
void helpPage() { ScreenStage s; s.screen = Screen::Help; stage(s); }
void finalScreen() { ScreenStage s; s.screen = Screen::Final; stage(s); }
void turnLeft() { press(VkLeft); nextFrame(); }
void pressSpace() { press(VkSpace); nextFrame(); }
void oneFrame() { nextFrame(); }

const CueMoment Moments[] = {
    {"a push starts",              stoneBeforeFloor, pushStart,  "Data/metaldrag.wav", CueMode::Once},
    {"the stone fills the hole",   stoneBeforeHole,  moveEnd,    "Data/Inventor.wav",  CueMode::Once},
    {"the ball reaches the exit",  ballBeforeExit,   moveEnd,    "Data/clap.wav",      CueMode::Blocking},
    {"the carousel turns",         carousel,         turnLeft,   "Data/Choose.wav",    CueMode::Once},
    {"SPACE opens a page",         carousel,         pressSpace, "Data/radar1.wav",    CueMode::Once},
    {"SPACE closes the page",      helpPage,         pressSpace, "Data/radar1.wav",    CueMode::Once},
    {"the final screen opens",     finalScreen,      oneFrame,   "Data/music.wav",     CueMode::Looping},
};

class Cues : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!openScene(200, 150, &why))
            GTEST_SKIP() << why;
        // From the build folder: the game's own waves.
        openSound();
        ASSERT_TRUE(Mix_QuerySpec(nullptr, nullptr, nullptr)) << "the dummy audio device did not open";
        listenToTheMix();
    }
    void TearDown() override
    {
        stopListening();
        closeSound();
        closeScene();
    }
};

// The decoded length of a wave of the game's data, in samples of the open mixer.
Uint32 decodedLength(const char* file)
{
    Mix_Chunk* chunk = Mix_LoadWAV(file);
    if (!chunk)
        return 0;
    const Uint32 length = chunk->alen;
    Mix_FreeChunk(chunk);
    return length;
}

TEST_F(Cues, EachMomentPlaysItsCueInItsMode)
{
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    for (const CueMoment& m : Moments) {
        SCOPED_TRACE(m.name);
        Mix_HaltChannel(-1);
        releaseAll();
        m.before();
        const int before = lastCuePlayed().count;
        const double start = mixedMs();
        m.during();
        const double took = mixedMs() - start;

        // The recorder at the seam: one cue, named in the table by this file, handed over in this mode.
        const CuePlayed played = lastCuePlayed();
        ASSERT_EQ(played.count, before + 1);
        EXPECT_STREQ(cueRow(played.cue).file, m.file);
        EXPECT_EQ(played.mode, m.mode);

        // The mixer behind it plays that file's sound...
        const Uint32 length = decodedLength(m.file);
        ASSERT_GT(length, 0u) << m.file;
        if (m.mode == CueMode::Looping) {
            // ...the music, in the mixer's own format, from its file (tests/platform/sound_test.cpp hears it
            // as the file holds it), in the background.
            EXPECT_EQ(Mix_Playing(-1), 0);
            EXPECT_TRUE(cueSounding());
            continue;
        }
        const Mix_Chunk* playing = Mix_GetChunk(0);
        ASSERT_NE(playing, nullptr);
        EXPECT_EQ(playing->alen, length);
        // ...to its end before the frame goes on, or in the background while the game goes on.
        if (m.mode == CueMode::Blocking) {
            const double lengthMs = 1000.0 * length / (rate * channels * (SDL_AUDIO_BITSIZE(format) / 8));
            EXPECT_GE(took, lengthMs - 50.0);
            EXPECT_EQ(Mix_Playing(-1), 0);
        } else {
            EXPECT_EQ(Mix_Playing(-1), 1);
        }
    }
}

}  // namespace
