// Bad data in Data/: the bitmap table of missing and broken files, and the waves that must stay silent.
//
// Each missing or broken bitmap stops the texture load at its file with the right message; each broken wave
// stays silent while the game and its other cues go on.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/hostile.h"
#include "platform/bmpreader.h"
#include "platform/messagebox.h"
#include "platform/sound.h"
#include "render/textures.h"
#include "support/bmpfiles.h"
#include "support/mixclock.h"
#include "support/wavefiles.h"
#include "support/watch.h"

namespace {

bool opened(const std::vector<std::string>& files, const char* file)
{
    return std::find(files.begin(), files.end(), file) != files.end();
}

// The stderr line of an "Error" box with the reader's text, %s filled with the file's name.
std::string errorLine(const char* text, const char* file)
{
    char filled[512];
    std::snprintf(filled, sizeof filled, text, file);
    std::string line = std::string("Error: ") + filled;
    for (char& c : line)
        if (c == '\n')
            c = ' ';
    return line + "\n";
}

// The failed start's line after a picture that cannot be opened at all (no box of its own): its name and
// why are the cause.
std::string cannotOpenLine(const char* file, const char* why)
{
    return std::string("ERROR: Initialization Failed. (cannot open ") + file + ": " + why + ")\n";
}

// The failed start's line after the reader's own message for a picture.
std::string cannotReadLine(const char* file)
{
    return std::string("ERROR: Initialization Failed. (cannot read ") + file + ")\n";
}

// One loadTextures watched: its result, the files it opened, what it wrote to stderr, and, when it fails,
// the failed start's line as scene setup's caller writes it; no texture name may have been asked for when it
// fails.
struct TextureLoad {
    bool loaded;
    std::vector<std::string> files;
    std::string messages;
};

TextureLoad watchTextureLoad()
{
    openedFiles.clear();
    textureRequests = 0;
    testing::internal::CaptureStderr();
    TextureLoad load;
    load.loaded = loadTextures();
    if (!load.loaded)
        writeMessageLine("ERROR", "Initialization Failed.");
    load.files = openedFiles;
    load.messages = testing::internal::GetCapturedStderr();
    return load;
}

// Each case gets a scratch folder of its own as the working folder, with a Data/ it fills.
class BadData : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(enterScratchDataFolder(&scratch)); }

    void TearDown() override
    {
        restoreDisplay();
        EXPECT_TRUE(leaveScratchDataFolder(scratch));
    }

    ScratchDataFolder scratch;
};

// A whole, small texture set; the file of index `broken` is left out, or holds `bytes` when given.
void writeTextureSet(int broken, const std::vector<uint8_t>* bytes)
{
    for (int i = 0; i < TextureCount; ++i) {
        std::remove(TextureSet[i]);
        if (i != broken)
            writeFile(TextureSet[i], encodeBmp(solidPicture(4, 2, 0x204080u + static_cast<uint32_t>(i)),
                                               BmpVariant::Rgb24));
        else if (bytes)
            writeFile(TextureSet[i], *bytes);
    }
}

TEST_F(BadData, AMissingOrBrokenBitmapStopsTheLoadAtItsFileWithItsMessage)
{
    struct Case {
        std::string name;
        int index;                          // the file of the texture set that is missing or broken
        std::vector<uint8_t> bytes;
        bool missing;
        const char* message;                // the reader's text, or null: the loader says nothing
    };
    std::vector<Case> cases;
    for (int i = 0; i < TextureCount; ++i)
        cases.push_back({std::string("missing ") + TextureSet[i], i, {}, true, nullptr});
    int at = 0;
    for (hostile::BadBitmap& bad : hostile::badBitmaps()) {
        // Broken files turn up all over the set, not only in its first slot.
        at = (at + 7) % TextureCount;
        cases.push_back({bad.name, at, std::move(bad.bytes), false, bad.message});
    }

    // No window is open: every case must fail before the load touches GL, and with the display hidden a
    // message box shows only as its stderr line.
    hideDisplay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " as " + TextureSet[c.index]);
        writeTextureSet(c.index, c.missing ? nullptr : &c.bytes);
        const TextureLoad load = watchTextureLoad();
        const bool loaded = load.loaded;
        const std::vector<std::string>& files = load.files;
        const std::string& messages = load.messages;

        EXPECT_FALSE(loaded);
        EXPECT_EQ(messages, c.message ? errorLine(c.message, TextureSet[c.index]) + cannotReadLine(TextureSet[c.index])
                                      : cannotOpenLine(TextureSet[c.index], "No such file or directory"));
        EXPECT_EQ(textureRequests, 0);
        for (int i = 0; i <= c.index; ++i)
            EXPECT_TRUE(opened(files, TextureSet[i])) << TextureSet[i];
        for (int i = c.index + 1; i < TextureCount; ++i)
            EXPECT_FALSE(opened(files, TextureSet[i])) << TextureSet[i];

        if (!c.missing) {
            // The same bytes on the heap at their exact size: a read past the file's end is caught here.
            uint8_t* exact = static_cast<uint8_t*>(std::malloc(c.bytes.size() + (c.bytes.empty() ? 1 : 0)));
            if (!c.bytes.empty())
                std::memcpy(exact, c.bytes.data(), c.bytes.size());
            testing::internal::CaptureStderr();
            RgbImage* image = decodeBmp(exact, c.bytes.size(), "Data/x.bmp");
            const std::string again = testing::internal::GetCapturedStderr();
            std::free(exact);
            EXPECT_EQ(image, nullptr);
            EXPECT_EQ(again, errorLine(c.message, "Data/x.bmp"));
            freeRgbImage(image);
        }
    }
}

// Whatever lies under a bitmap's name that is no regular file, or a file far larger than any picture, is
// a file the reader cannot open: its message, then the load fails at that file. Nothing is read from it.
TEST_F(BadData, NothingButARegularFileIsReadAsABitmap)
{
    struct Case {
        const char* name;
        int index;
        bool sparse;    // a sparse file of 1 GiB that starts with a whole picture
        NotAFile kind;  // otherwise
    };
    const Case cases[] = {
        {"a pipe",                 TexExit,         false, NotAFile::Pipe},
        {"a link to /dev/zero",    0,               false, NotAFile::LinkToDevZero},
        {"a link to /dev/urandom", TexFloor + 3,    false, NotAFile::LinkToDevUrandom},
        {"a folder",               TexFloor + 19,   false, NotAFile::Folder},
        {"1 GiB, sparse",          TexKugel1 + 4,   true,  {}},
    };
    hideDisplay();
    // A load that waits on the pipe ends the test program instead of hanging it.
    alarm(60);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " as " + TextureSet[c.index]);
        writeTextureSet(-1, nullptr);  // the whole set, then one name taken over
        if (c.sparse)
            writeSparseFile(TextureSet[c.index], encodeBmp(solidPicture(4, 2, 0x102030), BmpVariant::Rgb24),
                            uint64_t{1} << 30);
        else
            placeNotAFile(TextureSet[c.index], c.kind);
        const TextureLoad load = watchTextureLoad();
        const bool loaded = load.loaded;
        const std::vector<std::string>& files = load.files;
        const std::string& messages = load.messages;

        EXPECT_FALSE(loaded);
        EXPECT_EQ(messages, errorLine("Failed to open DIB file %s.\n", TextureSet[c.index]) +
                                cannotReadLine(TextureSet[c.index]));
        EXPECT_EQ(textureRequests, 0);
        for (int i = c.index + 1; i < TextureCount; ++i)
            EXPECT_FALSE(opened(files, TextureSet[i])) << TextureSet[i];
    }
    alarm(0);
}

// A picture that cannot be opened is named, with the reason, on the line of scene setup's "Initialization
// Failed." box that follows the load. No box of its own: the texture set shows none for it.
TEST_F(BadData, APictureThatCannotBeOpenedNamesItself)
{
    namespace fs = std::filesystem;
    const bool root = geteuid() == 0;  // reads whatever the permissions say
    struct Case {
        const char* name;
        int index;
        const char* why;
        bool skipAsRoot;
    };
    const Case cases[] = {
        {"missing",            TexExit,       "No such file or directory",         false},
        {"a dangling link",    TexFloor + 2,  "No such file or directory",         false},
        {"a link loop",        TexKugel1 + 5, "Too many levels of symbolic links", false},
        {"no read permission", TexFloor + 7,  "Permission denied",                 true},
        {"no Data/ folder",    0,             "No such file or directory",         false},
        {"Data/ unreadable",   0,             "Permission denied",                 true},
    };
    hideDisplay();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " as " + TextureSet[c.index]);
        if (c.skipAsRoot && root)
            continue;
        writeTextureSet(c.index, nullptr);
        const std::string file = TextureSet[c.index];
        const std::string name = c.name;
        if (name == "a dangling link") {
            fs::create_symlink("nowhere.bmp", file);
        } else if (name == "a link loop") {
            fs::create_symlink(fs::path(file).filename().string() + ".2", file);
            fs::create_symlink(fs::path(file).filename(), file + ".2");
        } else if (name == "no read permission") {
            writeFile(file, encodeBmp(solidPicture(4, 2, 0x102030), BmpVariant::Rgb24));
            fs::permissions(file, fs::perms::none);
        } else if (name == "no Data/ folder") {
            fs::rename("Data", "Elsewhere");
        } else if (name == "Data/ unreadable") {
            fs::permissions("Data", fs::perms::none);
        }
        const TextureLoad load = watchTextureLoad();
        EXPECT_FALSE(load.loaded);
        EXPECT_EQ(load.messages, cannotOpenLine(TextureSet[c.index], c.why));
        EXPECT_EQ(textureRequests, 0);
        for (int i = c.index + 1; i < TextureCount; ++i)
            EXPECT_FALSE(opened(load.files, TextureSet[i])) << TextureSet[i];
        if (fs::exists("Elsewhere"))
            fs::rename("Elsewhere", "Data");
        fs::permissions("Data", fs::perms::owner_all);
        fs::remove(file + ".2");
        fs::remove(file);
    }
}

// What a cue does with a broken file: nothing at all, or (a wave cut in its samples) the part that is there.
enum class Heard { Nothing, WhatIsThere };

TEST_F(BadData, ABrokenWaveStaysSilentAndTheOtherCuesGoOn)
{
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        bool missing;
        Heard heard;
    };
    std::vector<Case> cases = {{"missing", {}, true, Heard::Nothing}};
    for (hostile::NamedWave& bad : hostile::badWaves())
        cases.push_back({bad.name, std::move(bad.bytes), false, Heard::Nothing});
    const std::vector<uint8_t> good = hostile::goodWave();  // 100 ms
    cases.push_back({"cut in the samples", std::vector<uint8_t>(good.begin(), good.begin() + 44 + 1000), false,
                     Heard::WhatIsThere});

    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // One cue of each mode.
    const Cue brokenCues[] = {Cue::MenuTurn, Cue::Applause, Cue::FinalMusic};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Cue cue : brokenCues) {
            std::remove(cueRow(cue).file);
            if (!c.missing)
                writeFile(cueRow(cue).file, c.bytes);
        }
        writeFile(cueRow(Cue::MenuSelect).file, good);
        openSound();
        ASSERT_TRUE(Mix_QuerySpec(nullptr, nullptr, nullptr)) << "the dummy audio device did not open";
        // Time goes by the audio mixed meanwhile, which a busy machine does not stretch.
        listenToTheMix();
        for (const Cue cue : brokenCues) {
            SCOPED_TRACE(cueRow(cue).file);
            const double start = mixedMs();
            playCue(cue);
            const double took = mixedMs() - start;
            if (c.heard == Heard::Nothing) {
                EXPECT_EQ(Mix_Playing(-1), 0);
                // The blocking cue returns at once: there is nothing to wait for.
                EXPECT_LT(took, 40.0);
            } else if (cueRow(cue).mode == CueMode::Blocking) {
                // 500 samples at 22050 Hz: about 23 ms, nowhere near the 100 ms the header promised.
                EXPECT_LT(took, 90.0);
            } else {
                EXPECT_EQ(Mix_Playing(-1), 1);
            }
        }
        // The game goes on, and so do its sounds.
        playCue(Cue::MenuSelect);
        EXPECT_EQ(Mix_Playing(-1), 1);
        stopListening();
        closeSound();
    }
}

// A good wave grown to `size` bytes by an unknown chunk in front of its samples, which the decoder skips.
// Chunks keep an even length, so an odd size gets its last byte after the wave, where nothing reads it.
std::vector<uint8_t> waveOfSize(size_t size)
{
    std::vector<uint8_t> wave = hostile::goodWave();
    constexpr size_t AtSamples = 36, ChunkHeader = 8;
    const size_t padding = (size - wave.size() - ChunkHeader) & ~size_t{1};
    std::vector<uint8_t> chunk = {'J', 'U', 'N', 'K'};
    for (int i = 0; i < 4; ++i)
        chunk.push_back(static_cast<uint8_t>(padding >> (8 * i)));
    chunk.resize(ChunkHeader + padding, 0);
    wave.insert(wave.begin() + AtSamples, chunk.begin(), chunk.end());
    const size_t riffSize = wave.size() - 8;
    for (int i = 0; i < 4; ++i)
        wave[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
    wave.resize(size, 0);
    return wave;
}

// A cue file is read whole into memory, up to 16 MiB: whatever is no regular file, or larger, is silence,
// and start-up reads nothing of it.
TEST_F(BadData, ACueThatIsNoRegularFileOrTooLargeStaysSilent)
{
    constexpr size_t Bound = 16 * 1024 * 1024;
    struct Case {
        const char* name;
        NotAFile kind;
        uint64_t size;  // 0: `kind` under the cue's name; else a file of this size
        bool plays;
    };
    const Case cases[] = {
        {"a pipe",                  NotAFile::Pipe,             0,                   false},
        {"a link to /dev/zero",     NotAFile::LinkToDevZero,    0,                   false},
        {"a link to /dev/urandom",  NotAFile::LinkToDevUrandom, 0,                   false},
        {"a folder",                NotAFile::Folder,           0,                   false},
        {"1 GiB, sparse",           {},                         uint64_t{1} << 30,   false},
        {"a wave of the bound",     {},                         Bound,               true},
        {"one byte over the bound", {},                         Bound + 1,           false},
    };
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A start-up that waits on the pipe ends the test program instead of hanging it.
    alarm(60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* cue = cueRow(Cue::MenuTurn).file;
        if (c.size == 0)
            placeNotAFile(cue, c.kind);
        else if (c.size <= Bound + 1)
            writeFile(cue, waveOfSize(c.size));
        else
            writeSparseFile(cue, hostile::goodWave(), c.size);
        openSound();
        ASSERT_TRUE(Mix_QuerySpec(nullptr, nullptr, nullptr)) << "the dummy audio device did not open";
        playCue(Cue::MenuTurn);
        EXPECT_EQ(Mix_Playing(-1), c.plays ? 1 : 0);
        closeSound();
        std::filesystem::remove_all(cue);
    }
    alarm(0);
}

// The other side of the table: only plain 8- and 16-bit PCM waves play; every other coding the mixer
// would decode, and every other format, is silence under a cue's name (these are also the wave fuzzer's
// seeds, which are worth little if none of them gets past the header check).
TEST_F(BadData, OnlyAPlainWaveCuePlays)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<hostile::NamedWave> cues = hostile::waveCodings();
    cues.push_back({"a MIDI song", midiSong()});
    cues.push_back({"a tracker module", trackerModule()});
    for (const hostile::NamedWave& cue : cues) {
        SCOPED_TRACE(cue.name);
        writeFile(cueRow(Cue::MenuTurn).file, cue.bytes);
        openSound();
        playCue(Cue::MenuTurn);
        const bool plain = cue.name == "8-bit mono" || cue.name == "16-bit stereo";
        EXPECT_EQ(Mix_Playing(-1), plain ? 1 : 0);
        closeSound();
    }
}

}  // namespace
