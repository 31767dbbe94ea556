// Cue decoding: the header check's table (every shape let through or refused, the bound's edges) and the
// decoding on the real mixer over SDL's dummy audio device.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cuedecode.h"
#include "support/wavefiles.h"

using namespace std::string_literals;

namespace {

// A plain PCM wave: `frames` frames of a sawtooth.
std::vector<uint8_t> pcmWave(uint16_t channels, uint32_t rate, uint16_t bits, size_t frames)
{
    const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
    return waveFile(1, channels, rate, bits, blockAlign, {}, sawtooth(frames * blockAlign));
}

std::vector<uint8_t> withLe(std::vector<uint8_t> bytes, size_t at, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
}

std::vector<uint8_t> bytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Offsets in a plain wave.
constexpr size_t AtFmtSize = 16, AtCoding = 20, AtChannels = 22, AtBlockAlign = 32, AtDataSize = 40;

// A chunk of `bodyBytes` bytes of the given name put in front of the "fmt " chunk or of the "data" chunk.
std::vector<uint8_t> withChunk(std::vector<uint8_t> wave, size_t at, const char* name, uint32_t bodyBytes,
                               size_t bodyHeld)
{
    std::vector<uint8_t> chunk(name, name + 4);
    for (int i = 0; i < 4; ++i)
        chunk.push_back(static_cast<uint8_t>(bodyBytes >> (8 * i)));
    chunk.resize(8 + bodyHeld, 0x55);
    wave.insert(wave.begin() + static_cast<long>(at), chunk.begin(), chunk.end());
    return wave;
}

TEST(CheckCueHeader, OnlyShortPlainWavesArePlayable)
{
    const uint32_t AtBound = MaxCueSeconds * MinCueRate;  // frames of the longest cue at the lowest rate
    const std::vector<uint8_t> good = pcmWave(1, 22050, 16, 100);
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        CueVerdict verdict;
        size_t dataOffset;  // checked when Playable
        size_t dataBytes;
    };
    const Case cases[] = {
        {"8-bit mono",                    pcmWave(1, 11025, 8, 101),        CueVerdict::Playable, 44, 101},
        {"16-bit stereo",                 pcmWave(2, 44100, 16, 50),        CueVerdict::Playable, 44, 200},
        {"the lowest rate",               pcmWave(1, 4000, 8, 10),          CueVerdict::Playable, 44, 10},
        {"the highest rate",              pcmWave(2, 192000, 16, 10),       CueVerdict::Playable, 44, 40},
        {"two minutes, 8-bit mono",       pcmWave(1, 4000, 8, AtBound),     CueVerdict::Playable, 44, AtBound},
        {"one frame over, 8-bit mono",    pcmWave(1, 4000, 8, AtBound + 1), CueVerdict::TooLong,  0, 0},
        {"two minutes, 16-bit stereo",    pcmWave(2, 4000, 16, AtBound),    CueVerdict::Playable, 44, AtBound * 4},
        {"one frame over, 16-bit stereo", pcmWave(2, 4000, 16, AtBound + 1), CueVerdict::TooLong, 0, 0},
        {"a rate one below",              pcmWave(1, 3999, 8, 10),          CueVerdict::BadRate,  0, 0},
        {"a rate one above",              pcmWave(1, 192001, 8, 10),        CueVerdict::BadRate,  0, 0},
        {"300 Hz",                        pcmWave(1, 300, 8, 10),           CueVerdict::BadRate,  0, 0},
        {"24 bits",                       waveFile(1, 1, 22050, 24, 3, {}, sawtooth(30)), CueVerdict::BadShape, 0, 0},
        {"4 bits",                        waveFile(1, 1, 22050, 4, 1, {}, sawtooth(30)),  CueVerdict::BadShape, 0, 0},
        {"no channels",                   withLe(good, AtChannels, 0, 2),   CueVerdict::BadShape, 0, 0},
        {"three channels",                waveFile(1, 3, 22050, 16, 6, {}, sawtooth(60)), CueVerdict::BadShape, 0, 0},
        {"a block size that does not fit", withLe(good, AtBlockAlign, 4, 2), CueVerdict::BadShape, 0, 0},
        {"floats",                        withLe(good, AtCoding, 3, 2),     CueVerdict::NotPcm,   0, 0},
        {"MS ADPCM",                      withLe(good, AtCoding, 2, 2),     CueVerdict::NotPcm,   0, 0},
        {"a-law",                         withLe(good, AtCoding, 6, 2),     CueVerdict::NotPcm,   0, 0},
        {"mu-law",                        withLe(good, AtCoding, 7, 2),     CueVerdict::NotPcm,   0, 0},
        {"IMA ADPCM",                     withLe(good, AtCoding, 0x11, 2),  CueVerdict::NotPcm,   0, 0},
        {"MP3 in a wave",                 withLe(good, AtCoding, 0x55, 2),  CueVerdict::NotPcm,   0, 0},
        {"extensible",                    withLe(good, AtCoding, 0xFFFE, 2), CueVerdict::NotPcm,  0, 0},
        {"a MIDI song",                   midiSong(),                       CueVerdict::NotWave,  0, 0},
        {"a tracker module",              trackerModule(),                  CueVerdict::NotWave,  0, 0},
        {"an Ogg stream",                 bytesOf("OggS\0\x02\0\0\0\0\0\0\0\0\x01\x76orbis"s), CueVerdict::NotWave, 0, 0},
        {"an Opus stream",                bytesOf("OggS\0\x02\0\0\0\0\0\0\0\0OpusHead\x01\x01"s), CueVerdict::NotWave, 0, 0},
        {"a FLAC stream",                 bytesOf("fLaC\0\0\0\x22\x10\0\x10\0"s), CueVerdict::NotWave, 0, 0},
        {"an MP3 stream",                 bytesOf("ID3\x03\0\0\0\0\0\0\xFF\xFB\x90\x64"s), CueVerdict::NotWave, 0, 0},
        {"an AIFF file",                  bytesOf("FORM\0\0\0\x20" "AIFFCOMM"s),  CueVerdict::NotWave, 0, 0},
        {"RIFF of another kind",          withLe(good, 8, 'A' | 'V' << 8 | 'I' << 16 | ' ' << 24, 4), CueVerdict::NotWave, 0, 0},
        {"empty",                         {},                               CueVerdict::NotWave,  0, 0},
        {"cut before WAVE",               std::vector<uint8_t>(good.begin(), good.begin() + 11), CueVerdict::NotWave, 0, 0},
        {"cut in the fmt chunk",          std::vector<uint8_t>(good.begin(), good.begin() + 30), CueVerdict::NotWave, 0, 0},
        {"a fmt chunk of 14 bytes",       withLe(good, AtFmtSize, 14, 4),   CueVerdict::NotWave,  0, 0},
        {"samples before the fmt chunk",  withChunk(good, 12, "data", 4, 4), CueVerdict::NotWave, 0, 0},
        {"a chunk past the end first",    withChunk(good, 12, "LIST", 100000, 4), CueVerdict::NotWave, 0, 0},
        {"no data chunk",                 std::vector<uint8_t>(good.begin(), good.begin() + 36), CueVerdict::NoSamples, 0, 0},
        {"an empty data chunk",           withLe(std::vector<uint8_t>(good.begin(), good.begin() + 44), AtDataSize, 0, 4),
                                                                            CueVerdict::NoSamples, 0, 0},
        {"half a 16-bit frame",           std::vector<uint8_t>(good.begin(), good.begin() + 45), CueVerdict::NoSamples, 0, 0},
        // The samples the file holds count, in whole frames: the mixer would read as far as the file goes.
        {"samples cut short",             std::vector<uint8_t>(good.begin(), good.begin() + 44 + 51), CueVerdict::Playable, 44, 50},
        {"an odd chunk before the data",  withChunk(good, 36, "LIST", 3, 4), CueVerdict::Playable, 56, 200},
        {"a chunk after the data",        withChunk(good, good.size(), "LIST", 4, 4), CueVerdict::Playable, 44, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CueHeader header = checkCueHeader(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(header.verdict, c.verdict);
        if (c.verdict == CueVerdict::Playable) {
            EXPECT_EQ(header.dataOffset, c.dataOffset);
            EXPECT_EQ(header.dataBytes, c.dataBytes);
        }
    }
    const CueHeader shape = checkCueHeader(cases[1].bytes.data(), cases[1].bytes.size());
    EXPECT_EQ(shape.channels, 2);
    EXPECT_EQ(shape.bits, 16);
    EXPECT_EQ(shape.rate, 44100u);
}

// The real mixer on the game's device settings, over the dummy driver.
class DecodeCue : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    }

    static void TearDownTestSuite()
    {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Bytes of `seconds` of sound on the open device.
    static double deviceBytes(double seconds)
    {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        return seconds * rate * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    }
};

TEST_F(DecodeCue, TheLongestCueAtTheLowestRateDecodesAndOneFrameMoreIsSilence)
{
    const uint32_t atBound = MaxCueSeconds * MinCueRate;
    const std::vector<uint8_t> longest = pcmWave(1, MinCueRate, 8, atBound);
    Mix_Chunk* chunk = decodeCueBytes(longest.data(), longest.size());
    ASSERT_NE(chunk, nullptr);
    // Two minutes at the device's rate: some 21 MB at 44,100 Hz, 16-bit stereo.
    EXPECT_NEAR(chunk->alen, deviceBytes(MaxCueSeconds), deviceBytes(0.01));
    Mix_FreeChunk(chunk);

    const std::vector<uint8_t> over = pcmWave(1, MinCueRate, 8, atBound + 1);
    EXPECT_EQ(decodeCueBytes(over.data(), over.size()), nullptr);
}

// The start-up crash: 16 MiB of 8-bit mono at 300 Hz would decode to some 9.8 GB and overflow the mixer's
// conversion. Refused from its header, like every other format, and nothing of it is kept.
TEST_F(DecodeCue, RefusedCuesNeverReachTheMixer)
{
    const std::vector<uint8_t> crash = pcmWave(1, 300, 8, MaxCueFileBytes - 44);
    const std::vector<uint8_t> refused[] = {
        crash, midiSong(), trackerModule(), bytesOf("RIFF\x04"s), bytesOf("OggS"s), {},
        pcmWave(1, 2000, 8, MaxCueFileBytes - 44),
    };
    for (const std::vector<uint8_t>& bytes : refused) {
        SCOPED_TRACE(bytes.size());
        EXPECT_EQ(decodeCueBytes(bytes.data(), bytes.size()), nullptr);
    }
}

// What the mixer gets is the checked samples alone: a chunk past the samples, a cut last frame or a data
// size beyond the file decode to exactly the frames that were counted.
TEST_F(DecodeCue, TheMixerGetsExactlyTheCheckedSamples)
{
    const std::vector<uint8_t> plain = pcmWave(2, 44100, 16, 4410);
    Mix_Chunk* reference = decodeCueBytes(plain.data(), plain.size());
    ASSERT_NE(reference, nullptr);
    std::vector<uint8_t> grown = withChunk(plain, plain.size(), "LIST", 6, 6);
    grown = withChunk(grown, 36, "junk", 9, 10);
    grown = withLe(grown, AtDataSize + 18, 0x7FFFFFF0, 4);  // the data chunk, moved by the junk, claims 2 GB
    grown.resize(grown.size() - 14 - 3);                    // the LIST chunk and three bytes of the last frame go
    Mix_Chunk* chunk = decodeCueBytes(grown.data(), grown.size());
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->alen, reference->alen - 4u);
    EXPECT_EQ(0, std::memcmp(chunk->abuf, reference->abuf, chunk->alen));
    Mix_FreeChunk(chunk);
    Mix_FreeChunk(reference);
}

TEST(DecodeCueClosed, WithoutAnOpenMixerEveryCueIsSilence)
{
    const std::vector<uint8_t> plain = pcmWave(1, 22050, 16, 100);
    EXPECT_EQ(decodeCueBytes(plain.data(), plain.size()), nullptr);
}

}  // namespace
