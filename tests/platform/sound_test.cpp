// Sound cues on the real mixer and SDL's dummy audio device: the three modes, replacement, silence.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <csignal>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/clock.h"
#include "platform/quitsignal.h"
#include "platform/sound.h"
#include "support/mixclock.h"

namespace fs = std::filesystem;

namespace {

// A mono 16-bit wave of the samples at the rate.
void writeWave(const fs::path& file, int rate, const std::vector<int16_t>& pcm)
{
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
}

// A mono 16-bit tone of the given length: loud enough that any mixed buffer of it is plainly not silent.
void writeTone(const fs::path& file, int milliseconds)
{
    const int rate = 22050;
    const int samples = rate * milliseconds / 1000;
    std::vector<int16_t> pcm(samples);
    for (int i = 0; i < samples; ++i)
        pcm[i] = static_cast<int16_t>(12000.0 * std::sin(2.0 * M_PI * 440.0 * i / rate));
    writeWave(file, rate, pcm);
}

// A folder of a test's own for its cue files, its Data/ made.
fs::path cueFolder(const char* name)
{
    const fs::path folder =
        fs::temp_directory_path() / ("mirvalde-" + std::string(name) + "-" + std::to_string(getpid()));
    fs::create_directories(folder / "Data");
    return folder;
}

// Opens the sound with `folder` as the working folder, where it decodes the cues, and then removes the
// folder: decoded once, the files may go and the cues stay.
void openSoundIn(const fs::path& folder)
{
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    openSound();
    fs::current_path(before);
    fs::remove_all(folder);
}

// As openSoundIn, with a driver that is not there, so that no device opens; later opens get the dummy.
void openSoundWithNoDevice(const fs::path& folder)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    openSoundIn(folder);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The cue files of a test run, in a folder of their own; decoded while it is the working folder.
class SoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const fs::path folder = cueFolder("sound");
        writeTone(folder / cueRow(Cue::MenuTurn).file, 1500);
        writeTone(folder / cueRow(Cue::MenuSelect).file, 100);
        writeTone(folder / cueRow(Cue::Applause).file, 400);
        writeTone(folder / cueRow(Cue::FinalMusic).file, 200);
        std::ofstream(folder / cueRow(Cue::HoleFilled).file) << "not a wave file";
        // The push's file stays missing.
        openSoundIn(folder);
        listenToTheMix();
    }

    static void TearDownTestSuite()
    {
        stopListening();
        closeSound();
    }

    void TearDown() override
    {
        Mix_HaltChannel(-1);
        settle(100);
    }
};

TEST_F(SoundTest, OnceReturnsAtOnceAndSounds)
{
    ASSERT_TRUE(Mix_QuerySpec(nullptr, nullptr, nullptr)) << "the dummy audio device did not open";
    playCue(Cue::MenuTurn);  // once, 1.5 s long
    // Returned at once: the cue is still playing.
    EXPECT_EQ(Mix_Playing(-1), 1);
    settle(200);
    EXPECT_TRUE(soundedWithin(100));
}

TEST_F(SoundTest, NewCueCutsOffTheSoundingOne)
{
    playCue(Cue::MenuTurn);  // once, 1.5 s long
    settle(100);
    playCue(Cue::MenuSelect);  // once, 0.1 s long
    EXPECT_EQ(Mix_Playing(-1), 1);
    settle(600);
    // Had the long cue gone on beside the short one, it would still sound here.
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(soundedWithin(300));
}

TEST_F(SoundTest, LoopingSoundsPastItsLengthUntilAnotherCue)
{
    playCue(Cue::FinalMusic);  // looping, 0.2 s long
    settle(900);
    EXPECT_TRUE(soundedWithin(100));
    EXPECT_EQ(Mix_Playing(-1), 1);
    playCue(Cue::MenuSelect);
    settle(500);
    EXPECT_FALSE(soundedWithin(300));
}

TEST_F(SoundTest, BlockingReturnsWhenTheCueHasPlayed)
{
    const double start = mixedMs();
    playCue(Cue::Applause);  // blocking, 0.4 s long
    // The whole cue was mixed before the call returned, and the call did not wait on for long after.
    EXPECT_GE(mixedMs() - start, 350.0);
    EXPECT_LT(mixedMs() - start, 5000.0);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// Muted, the cues play as ever, unheard: the applause holds the game for its whole length, the music loops on
// and is heard again once the sound is back.
TEST_F(SoundTest, MutedCuesTakeTheirTimeUnheard)
{
    setMuted(true);
    EXPECT_TRUE(soundMuted());
    playCue(Cue::MenuTurn);
    EXPECT_EQ(Mix_Playing(-1), 1);
    settle(200);
    EXPECT_FALSE(soundedWithin(150));

    const double start = mixedMs();
    playCue(Cue::Applause);  // blocking, 0.4 s long
    EXPECT_GE(mixedMs() - start, 350.0);
    EXPECT_LT(mixedMs() - start, 5000.0);
    EXPECT_FALSE(soundedWithin(300));

    playCue(Cue::FinalMusic);  // looping
    settle(300);
    EXPECT_FALSE(soundedWithin(200));
    setMuted(false);
    EXPECT_FALSE(soundMuted());
    settle(300);
    EXPECT_TRUE(soundedWithin(200));
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SoundTest, MissingUnreadableAndUnknownCuesAreSilent)
{
    // The push's file is missing, the filled hole's no wave, and the last value lies past the table's end.
    for (const Cue cue : {Cue::Push, Cue::HoleFilled, static_cast<Cue>(CueCount)}) {
        SCOPED_TRACE(static_cast<int>(cue));
        settle(150);
        playCue(cue);
        settle(200);
        EXPECT_EQ(Mix_Playing(-1), 0);
        EXPECT_FALSE(soundedWithin(150));
    }
}

// The game's own waves, in the build folder's Data/ where the tests run: every row of the table names one
// that is there, under that exact name, and decodes.
TEST(CueFiles, EveryRowNamesAWaveOfTheGamesData)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    for (const SoundCue& row : CueTable) {
        SCOPED_TRACE(row.file);
        EXPECT_TRUE(fs::is_regular_file(row.file));
        Mix_Chunk* chunk = Mix_LoadWAV(row.file);
        EXPECT_NE(chunk, nullptr) << Mix_GetError();
        if (chunk)
            Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(SoundClosed, CuesWithoutADeviceAreSilentAndReturnAtOnce)
{
    // Before openSound, or after closeSound, nothing is open: every mode returns at once.
    // A cue that waited would take its 0.4 s at least.
    const uint32_t start = SDL_GetTicks();
    playCue(Cue::Applause);
    playCue(Cue::FinalMusic);
    closeSound();
    EXPECT_LT(SDL_GetTicks() - start, 350u);
}

// A frame clock that moves on one millisecond every time it is read, so that a hold's length is counted in
// the clock's own readings, whatever the machine's speed. At the given reading it raises SIGTERM.
std::atomic<int64_t> tickingReads{0};
int64_t tickingSignalAt = -1;

bool tickingFrequency(int64_t* ticksPerSecond)
{
    *ticksPerSecond = 1000;
    return true;
}

int64_t tickingCounter()
{
    const int64_t reads = tickingReads++;
    if (reads == tickingSignalAt)
        kill(getpid(), SIGTERM);
    return reads;
}

uint32_t tickingTimer()
{
    return static_cast<uint32_t>(tickingReads.load());
}

const ClockSource tickingSource = {tickingFrequency, tickingCounter, tickingTimer};

void useTickingClock(int64_t signalAt = -1)
{
    tickingSignalAt = signalAt;
    tickingReads = 0;
    setClockSource(&tickingSource);
    clockInit();
}

// With no device to play it, the applause still holds the game for the length its file gives, as it does
// muted; a cue that does not hold the game returns at once, and the lengths go with closeSound.
TEST(SoundClosed, WithNoDeviceTheApplauseHoldsForItsFilesLength)
{
    const fs::path folder = cueFolder("nodevice");
    writeTone(folder / cueRow(Cue::Applause).file, 1000);
    writeTone(folder / cueRow(Cue::MenuTurn).file, 1000);
    openSoundWithNoDevice(folder);
    ASSERT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "a device opened after all";

    // Held for its length on the frame clock, not twice it (a length counted in bytes of its 16-bit samples).
    useTickingClock();
    int64_t start = tickingReads;
    playCue(Cue::Applause);
    EXPECT_NEAR(static_cast<double>(tickingReads - start), 1000.0, 2.0);
    // A cue that does not hold, and the applause once the sound is closed, take no time of the clock: at
    // most the two readings of a hold of no length.
    start = tickingReads;
    playCue(Cue::MenuTurn);
    closeSound();
    playCue(Cue::Applause);
    EXPECT_LE(tickingReads - start, 2);
    setClockSource(nullptr);
}

// Muted before the device opens, as --mute starts: the very first cue is unheard, and the sound comes on
// with the switch.
TEST(SoundMutedFirst, NoCueIsHeardUntilTheSoundIsTurnedOn)
{
    const fs::path folder = cueFolder("mutedfirst");
    writeTone(folder / cueRow(Cue::MenuTurn).file, 1500);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setMuted(true);
    openSoundIn(folder);
    ASSERT_TRUE(Mix_QuerySpec(nullptr, nullptr, nullptr)) << "the dummy audio device did not open";
    listenToTheMix();
    playCue(Cue::MenuTurn);  // once, 1.5 s long
    settle(300);
    EXPECT_FALSE(soundedWithin(250));
    setMuted(false);
    settle(300);
    EXPECT_TRUE(soundedWithin(200));
    stopListening();
    closeSound();
}

// The mixed output, sample by sample, as the post-mix hook sees it (mono, 16 bits: the mixer the game opens).
constexpr size_t RecordedSamples = 44100 * 3;
std::vector<int16_t> recorded(RecordedSamples);
std::atomic<size_t> recordedCount{0};

void record(void*, Uint8* stream, int bytes)
{
    const size_t have = recordedCount;
    const size_t n = SDL_min(static_cast<size_t>(bytes) / 2, RecordedSamples - have);
    std::memcpy(recorded.data() + have, stream, n * 2);
    recordedCount = have + n;
}

// Waits until `samples` more have been mixed (a minute at most).
void recordOn(size_t samples)
{
    const size_t until = SDL_min(recordedCount + samples, RecordedSamples);
    const uint32_t start = SDL_GetTicks();
    while (recordedCount < until && SDL_GetTicks() - start < 60000)
        SDL_Delay(1);
    ASSERT_GE(recordedCount, until) << "the mixer stopped mixing";
}

// The first sample at or after `from` that is not silence; recordedCount when there is none.
size_t firstSound(size_t from)
{
    const size_t end = recordedCount;
    while (from < end && recorded[from] == 0)
        ++from;
    return from;
}

// A music in the mixer's own format plays from its file: what is mixed is the file's samples as they are,
// over and over; muted it runs on unheard, and a file cut short while it plays falls silent.
TEST(SoundStreamed, TheMusicIsHeardAsItsFileHoldsItLoopingRunningOnWhenMutedAndSilentWhenCut)
{
    // A ramp of distinct values, none of them silence: any sample names its place in the cue.
    const int rate = 44100;
    const int length = 3000;
    std::vector<int16_t> pcm(length);
    for (int i = 0; i < length; ++i)
        pcm[i] = static_cast<int16_t>(2000 + i);
    const fs::path folder = cueFolder("streamed");
    const fs::path music = folder / cueRow(Cue::FinalMusic).file;
    writeWave(music, rate, pcm);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    openSound();
    fs::current_path(before);
    int deviceRate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&deviceRate, &format, &channels) || deviceRate != rate || channels != 1 || format != AUDIO_S16LSB) {
        closeSound();
        fs::remove_all(folder);
        GTEST_SKIP() << "the dummy device did not open at 44,100 Hz, mono, 16 bits";
    }
    recordedCount = 0;
    Mix_SetPostMix(record, nullptr);

    playCue(Cue::FinalMusic);
    EXPECT_TRUE(cueSounding());
    EXPECT_EQ(Mix_Playing(-1), 0);  // on no channel: not held decoded in memory
    recordOn(3 * length + 2048);
    const size_t first = firstSound(0);
    ASSERT_LT(first + 3 * length, recordedCount.load());
    EXPECT_EQ(recorded[first], pcm[0]);
    size_t wrong = 0;
    for (size_t j = 0; j < 3 * length; ++j)
        wrong += recorded[first + j] != pcm[j % length];
    EXPECT_EQ(wrong, 0u) << "of " << 3 * length << " samples, three times round";

    // Muted, nothing is heard; turned on again, it goes on where it would have been all along.
    setMuted(true);
    const size_t mutedFrom = recordedCount + 2048;  // past the buffer that may have been mixed already
    recordOn(2 * length + 2048);
    EXPECT_EQ(firstSound(mutedFrom), recordedCount.load());
    setMuted(false);
    recordOn(length + 4096);
    const size_t again = firstSound(mutedFrom);
    ASSERT_LT(again + length, recordedCount.load());
    EXPECT_EQ(recorded[again], pcm[(again - first) % length]);

    // Another cue (here one with no file, silent) stops it; started again, it starts from its beginning.
    playCue(Cue::MenuTurn);
    EXPECT_FALSE(cueSounding());
    recordOn(2048);
    const size_t stoppedFrom = recordedCount;
    recordOn(length);
    EXPECT_EQ(firstSound(stoppedFrom), recordedCount.load());
    playCue(Cue::FinalMusic);
    recordOn(length + 2048);
    const size_t restarted = firstSound(stoppedFrom);
    ASSERT_LT(restarted, recordedCount.load());
    EXPECT_EQ(recorded[restarted], pcm[0]);

    // Cut short under it, the file gives no more samples: silence, and the game goes on.
    fs::resize_file(music, 44 + 100);
    recordOn(2048);
    const size_t cutFrom = recordedCount;
    recordOn(2 * length);
    EXPECT_EQ(firstSound(cutFrom), recordedCount.load());

    Mix_SetPostMix(nullptr, nullptr);
    closeSound();
    fs::remove_all(folder);
}

// The last test of the program, as a quit signal stays for the rest of it: one that comes while the applause
// holds the game cuts the hold short, for the loop to end the game. Here the hold of 3 s with no device.
TEST(SoundQuitSignal, AQuitSignalCutsTheApplauseShort)
{
    const fs::path folder = cueFolder("quitsignal");
    writeTone(folder / cueRow(Cue::Applause).file, 3000);
    openSoundWithNoDevice(folder);
    catchQuitSignals();
    // The signal comes 300 ms of the clock into the hold.
    useTickingClock(300);
    playCue(Cue::Applause);
    EXPECT_TRUE(quitSignalled());
    EXPECT_NEAR(static_cast<double>(tickingReads.load()), 300.0, 3.0);
    setClockSource(nullptr);
    closeSound();
}

}  // namespace
