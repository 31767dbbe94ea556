// The bitmap reader: every accepted variant decodes to the same rows, broken files get the right message.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/bmpreader.h"
#include "support/bmpfiles.h"

namespace {

// Colours that no channel swap or off-by-one row can leave unchanged.
const std::vector<uint32_t> OddColours = {0x123456, 0xFEDCBA, 0x0A0B0C, 0x80FF01,
                                          0x00FF7F, 0xC0C0C0, 0x7F0000, 0x000080};
// 16-bit pixels keep 5 or 6 bits per channel: only 0 and 255 survive unchanged.
const std::vector<uint32_t> FullColours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                           0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF};

// 7 x 4 pixels: an odd width, so every depth pads its rows; runs of two for the run-length variants.
TestPicture pattern(const std::vector<uint32_t>& palette)
{
    TestPicture p{7, 4, {}, palette};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.index.push_back(static_cast<uint8_t>((x / 2 + y * 3) % palette.size()));
    return p;
}

void setLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    for (size_t i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
}

void setLe16(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    bytes.at(at) = static_cast<uint8_t>(v);
    bytes.at(at + 1) = static_cast<uint8_t>(v >> 8);
}

std::vector<uint8_t> rowsOf(const RgbImage* image)
{
    return std::vector<uint8_t>(image->pixels, image->pixels + static_cast<size_t>(image->width) * image->height * 3);
}

// Decodes with stderr captured; the lines written there are what the message boxes said.
RgbImage* decodeCapturing(const std::vector<uint8_t>& bytes, std::string* messages)
{
    testing::internal::CaptureStderr();
    RgbImage* image = decodeBmp(bytes.data(), bytes.size(), "Data/test.bmp");
    *messages = testing::internal::GetCapturedStderr();
    return image;
}

int lineCount(const std::string& text)
{
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

class ReadBmp : public testing::Test {
protected:
    void SetUp() override { hideDisplay(); }
    void TearDown() override { restoreDisplay(); }
};

TEST_F(ReadBmp, EveryVariantGivesTheRowsOfItsTwentyFourBitTwin)
{
    struct Case {
        BmpVariant variant;
        const char* name;
        const std::vector<uint32_t>* palette;
    };
    const std::vector<uint32_t> twoColours = {0x204060, 0xF0E0D0};
    const Case cases[] = {
        {BmpVariant::Rgb24,         "24 bits",                  &OddColours},
        {BmpVariant::Rgb24TopDown,  "24 bits, top row first",   &OddColours},
        {BmpVariant::Rgb32,         "32 bits",                  &OddColours},
        {BmpVariant::Bitfields16,   "16 bits, 5-6-5 masks",     &FullColours},
        {BmpVariant::Bitfields32V4, "32 bits, V4 header masks", &OddColours},
        {BmpVariant::Rgb24V5,       "24 bits, V5 header",       &OddColours},
        {BmpVariant::Indexed8,      "8 bits",                   &OddColours},
        {BmpVariant::Indexed4,      "4 bits",                   &OddColours},
        {BmpVariant::Indexed1,      "1 bit",                    &twoColours},
        {BmpVariant::Rle8,          "8 bits run-length",        &OddColours},
        {BmpVariant::Rle4,          "4 bits run-length",        &OddColours},
        {BmpVariant::Core24,        "12-byte header, 24 bits",  &OddColours},
        {BmpVariant::Core8,         "12-byte header, 8 bits",   &OddColours},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestPicture picture = pattern(*c.palette);
        std::string messages;
        RgbImage* twin = decodeCapturing(encodeBmp(picture, BmpVariant::Rgb24), &messages);
        RgbImage* image = decodeCapturing(encodeBmp(picture, c.variant), &messages);
        ASSERT_NE(image, nullptr) << messages;
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(messages, "");
        EXPECT_EQ(image->width, 7);
        EXPECT_EQ(image->height, 4);
        EXPECT_EQ(rowsOf(image), expectedRows(picture));
        EXPECT_EQ(rowsOf(image), rowsOf(twin));
        freeRgbImage(image);
        freeRgbImage(twin);
    }
}

TEST_F(ReadBmp, ReadsTheFileFromDiskAndMissingFilesNameThemselves)
{
    const std::string folder = makeScratchFolder();
    const std::string file = folder + "/picture.bmp";
    const TestPicture picture = pattern(OddColours);
    writeFile(file, encodeBmp(picture, BmpVariant::Rle8));

    testing::internal::CaptureStderr();
    RgbImage* image = readBmp(file.c_str());
    RgbImage* missing = readBmp((folder + "/none.bmp").c_str());
    RgbImage* folderItself = readBmp(folder.c_str());
    const std::string messages = testing::internal::GetCapturedStderr();

    ASSERT_NE(image, nullptr);
    EXPECT_EQ(rowsOf(image), expectedRows(picture));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(folderItself, nullptr);
    // The box's text ends in a line break, which the stderr line writes as a space.
    EXPECT_EQ(messages, "Error: Failed to open DIB file " + folder + "/none.bmp. \n"
                        "Error: Failed to open DIB file " + folder + ". \n");
    freeRgbImage(image);
    freeRgbImage(nullptr);
    removeScratchFolder(folder);
}

// Only a regular file of at most 80 MiB is read: a pipe (which would wait for a writer for ever) or an
// endless device is a file that cannot be opened, and so is a file one byte over the bound.
TEST_F(ReadBmp, OnlyARegularFileWithinTheBoundIsRead)
{
    constexpr uint64_t Bound = 80 * 1024 * 1024;
    const std::string folder = makeScratchFolder();
    const std::string file = folder + "/picture.bmp";
    const TestPicture picture = pattern(OddColours);
    const std::vector<uint8_t> bytes = encodeBmp(picture, BmpVariant::Rgb24);
    const struct {
        const char* name;
        NotAFile kind;  // when size is 0
        uint64_t size;  // else the picture padded to this size
        bool read;
    } cases[] = {
        {"a pipe",                  NotAFile::Pipe,          0,         false},
        {"a link to /dev/zero",     NotAFile::LinkToDevZero, 0,         false},
        {"padded to the bound",     {},                      Bound,     true},
        {"one byte over the bound", {},                      Bound + 1, false},
    };
    // A reader that waits on the pipe ends the test program instead of hanging it.
    alarm(60);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.size == 0)
            placeNotAFile(file, c.kind);
        else
            writeSparseFile(file, bytes, c.size);
        testing::internal::CaptureStderr();
        RgbImage* image = readBmp(file.c_str());
        const std::string messages = testing::internal::GetCapturedStderr();
        if (c.read) {
            ASSERT_NE(image, nullptr) << messages;
            EXPECT_EQ(rowsOf(image), expectedRows(picture));
            EXPECT_EQ(messages, "");
        } else {
            EXPECT_EQ(image, nullptr);
            EXPECT_EQ(messages, "Error: Failed to open DIB file " + file + ". \n");
        }
        freeRgbImage(image);
        std::remove(file.c_str());
    }
    alarm(0);
    removeScratchFolder(folder);
}

TEST_F(ReadBmp, BrokenFilesShowOneErrorAndReturnNothing)
{
    const std::string openFailed = "Error: Failed to open DIB file Data/test.bmp. \n";
    const std::string unknown = "Error: Unknown DIB file format.\n";
    const std::string conversion = "Error: Image file conversion error.\n";

    const std::vector<uint8_t> indexed = encodeBmp(pattern(OddColours), BmpVariant::Indexed8);
    const std::vector<uint8_t> rle = encodeBmp(pattern(OddColours), BmpVariant::Rle8);
    const std::vector<uint8_t> fields = encodeBmp(pattern(FullColours), BmpVariant::Bitfields16);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const std::string& message;
    };
    auto with32 = [](std::vector<uint8_t> b, size_t at, uint32_t v) { setLe32(b, at, v); return b; };
    auto with16 = [](std::vector<uint8_t> b, size_t at, uint32_t v) { setLe16(b, at, v); return b; };
    auto cut = [](std::vector<uint8_t> b, size_t n) { b.resize(b.size() - n); return b; };

    const Case cases[] = {
        {"empty file",                   {},                                        openFailed},
        {"not a bitmap",                 {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0}, openFailed},
        {"cut in the file header",       std::vector<uint8_t>(indexed.begin(), indexed.begin() + 16), openFailed},
        {"cut in the info header",       std::vector<uint8_t>(indexed.begin(), indexed.begin() + 30), openFailed},
        {"info header of 64 bytes",      with32(indexed, 14, 64),                   unknown},
        {"info header of 0 bytes",       with32(indexed, 14, 0),                    unknown},
        {"info header of 4 GB",          with32(indexed, 14, 0xFFFFFFFF),           unknown},
        {"width 0",                      with32(indexed, 18, 0),                    conversion},
        {"negative width",               with32(indexed, 18, static_cast<uint32_t>(-7)), conversion},
        {"width 70000",                  with32(indexed, 18, 70000),                conversion},
        {"height 0",                     with32(indexed, 22, 0),                    conversion},
        {"most negative height",         with32(indexed, 22, 0x80000000),           conversion},
        {"8192 x 8192 pixels",           with32(with32(indexed, 18, 8192), 22, 8192), conversion},
        {"7 bits per pixel",             with16(indexed, 28, 7),                    conversion},
        {"2 bits per pixel",             with16(indexed, 28, 2),                    conversion},
        {"JPEG compression",             with32(indexed, 30, 4),                    conversion},
        {"bitfields on 8 bits",          with32(indexed, 30, 3),                    conversion},
        {"257 palette colours",          with32(indexed, 46, 257),                  conversion},
        {"palette past the file's end",  with32(indexed, 46, 256),                  conversion},
        {"pixels past the file's end",   with32(indexed, 10, static_cast<uint32_t>(indexed.size())), conversion},
        {"pixel offset 4 GB",            with32(indexed, 10, 0xFFFFFFFF),           conversion},
        {"pixel offset inside header",   with32(indexed, 10, 20),                   conversion},
        {"pixel rows cut short",         cut(indexed, 5),                           conversion},
        {"pixel outside the palette",    with32(indexed, 46, 2),                    conversion},
        {"run-length top row first",     with32(rle, 22, static_cast<uint32_t>(-4)), conversion},
        {"run-length stream cut",        cut(rle, 6),                               conversion},
        {"zero colour masks",            with32(with32(with32(fields, 54, 0), 58, 0), 62, 0), conversion},
        {"overlapping colour masks",     with32(fields, 58, 0xF800),                conversion},
        {"mask wider than the pixel",    with32(fields, 54, 0x1F800),               conversion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string messages;
        RgbImage* image = decodeCapturing(c.bytes, &messages);
        EXPECT_EQ(image, nullptr);
        EXPECT_EQ(messages, c.message);
        freeRgbImage(image);
    }
}

// An index beyond the palette gets the same answer in every coding that has a palette: the picture is
// refused. A palette that just holds the highest index used is enough.
TEST_F(ReadBmp, AnIndexBeyondThePaletteIsRefusedInEveryCoding)
{
    const std::vector<uint32_t> twoColours = {0x204060, 0xF0E0D0};
    const struct {
        BmpVariant variant;
        const char* name;
        const std::vector<uint32_t>* palette;
    } codings[] = {
        {BmpVariant::Indexed8, "8 bits",            &OddColours},
        {BmpVariant::Indexed4, "4 bits",            &OddColours},
        {BmpVariant::Indexed1, "1 bit",             &twoColours},
        {BmpVariant::Rle8,     "run-length 8 bits", &OddColours},
        {BmpVariant::Rle4,     "run-length 4 bits", &OddColours},
    };
    constexpr size_t AtColoursUsed = 46;
    for (const auto& coding : codings) {
        const TestPicture picture = pattern(*coding.palette);
        const uint32_t used = *std::max_element(picture.index.begin(), picture.index.end()) + 1u;
        for (const uint32_t colours : {used, used - 1}) {
            SCOPED_TRACE(std::string(coding.name) + ", palette of " + std::to_string(colours));
            std::vector<uint8_t> bytes = encodeBmp(picture, coding.variant);
            setLe32(bytes, AtColoursUsed, colours);
            std::string messages;
            RgbImage* image = decodeCapturing(bytes, &messages);
            if (colours == used) {
                ASSERT_NE(image, nullptr) << messages;
                EXPECT_EQ(rowsOf(image), expectedRows(picture));
            } else {
                EXPECT_EQ(image, nullptr);
                EXPECT_EQ(messages, "Error: Image file conversion error.\n");
            }
            freeRgbImage(image);
        }
    }
}

// Reads the process's address space in bytes, from the kernel's own count.
size_t addressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return static_cast<size_t>(std::stoull(line.substr(7))) * 1024;
    return 0;
}

// The size bound the README gives: at most 1024 x 1024 pixels, of any shape up to 8192 pixels a side. The
// pictures are run-length coded, so the files stay small.
TEST_F(ReadBmp, PicturesUpTo1024By1024PixelsAndNoSideOver8192AreTaken)
{
    const struct {
        int width;
        int height;
        bool taken;
    } cases[] = {
        {1024, 1024, true},
        {8192, 128,  true},
        {128,  8192, true},
        {1024, 1025, false},
        {1025, 1024, false},
        {8193, 1,    false},
        {1,    8193, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::string messages;
        RgbImage* image = decodeCapturing(encodeBmp(solidPicture(c.width, c.height, 0x336699), BmpVariant::Rle8),
                                          &messages);
        EXPECT_EQ(image != nullptr, c.taken);
        EXPECT_EQ(messages, c.taken ? "" : "Error: Image file conversion error.\n");
        if (image) {
            EXPECT_EQ(image->width, c.width);
            EXPECT_EQ(image->height, c.height);
        }
        freeRgbImage(image);
    }
}

// A large picture decoded in a child process whose address space is capped a little above what it uses:
// the step that runs out says "Out of memory.", whichever it is. The picture is the largest the reader takes,
// 1024 x 1024 pixels, run-length coded in some 30 KB; SDL's decoded copy takes 1 MiB, the RGB
// conversion 3 MiB and the returned rows 3 MiB more.
TEST_F(ReadBmp, AStepThatRunsOutOfMemorySaysSo)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves its shadow memory up front, so a cap on the address space fails it";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer reserves its shadow memory up front, so a cap on the address space fails it";
#endif
#endif
    const std::vector<uint8_t> bytes = encodeBmp(solidPicture(1024, 1024, 0x336699), BmpVariant::Rle8);
    constexpr size_t MiB = 1024 * 1024;
    const struct {
        const char* step;
        size_t headroom;
    } cases[] = {
        {"the decoded picture", MiB / 2},
        {"the conversion",      2 * MiB},
        {"the returned rows",   5 * MiB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        FILE* captured = std::tmpfile();
        ASSERT_NE(captured, nullptr);
        std::fflush(stderr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(fileno(captured), 2);
            const rlimit cap = {addressSpaceInUse() + c.headroom, RLIM_INFINITY};
            if (setrlimit(RLIMIT_AS, &cap) != 0)
                _exit(2);
            RgbImage* image = decodeBmp(bytes.data(), bytes.size(), "Data/test.bmp");
            _exit(image ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        std::string messages(4096, '\0');
        std::rewind(captured);
        messages.resize(std::fread(&messages[0], 1, messages.size(), captured));
        std::fclose(captured);
        ASSERT_TRUE(WIFEXITED(status)) << messages;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the picture was decoded all the same";
        EXPECT_EQ(messages, "Error: Out of memory.\n");
    }
    // Without the cap the same picture decodes.
    std::string messages;
    RgbImage* image = decodeCapturing(bytes, &messages);
    ASSERT_NE(image, nullptr) << messages;
    EXPECT_EQ(image->pixels[0], 0x33);
    freeRgbImage(image);
}

// The run-length decoder keeps damaged streams inside the picture: what falls outside is dropped.
TEST_F(ReadBmp, RunLengthStreamsThatOverreachAreClipped)
{
    const std::vector<uint8_t> whole = encodeBmp(pattern(OddColours), BmpVariant::Rle8);
    const std::vector<uint8_t> header(whole.begin(), whole.begin() + (whole[10] | whole[11] << 8));
    const std::vector<uint8_t> streams[] = {
        {255, 1, 0, 1},                              // a run far past the row's end
        {0, 2, 200, 200, 3, 1, 0, 1},                // a jump far outside the picture
        {7, 1, 0, 0, 7, 1, 0, 0, 7, 1, 0, 0, 7, 1, 0, 0, 7, 1, 0, 0, 7, 1, 0, 0, 0, 1},  // six rows for four
    };
    for (const std::vector<uint8_t>& stream : streams) {
        std::vector<uint8_t> bytes = header;
        bytes.insert(bytes.end(), stream.begin(), stream.end());
        std::string messages;
        RgbImage* image = decodeCapturing(bytes, &messages);
        ASSERT_NE(image, nullptr) << messages;
        EXPECT_EQ(image->width, 7);
        EXPECT_EQ(image->height, 4);
        freeRgbImage(image);
    }
}

// A little fuzzing in every run: cut each variant at many lengths and spoil each byte of its headers (and
// of the run-length streams, where the decoder follows what it reads). Each attempt must give a whole
// picture or exactly one message, and never touch memory outside the file (the sanitizer build checks
// that). Kept small: with no display, every message costs SDL a failed attempt to start a dialog program.
TEST_F(ReadBmp, CutAndSpoiltFilesNeverCrash)
{
    const BmpVariant variants[] = {BmpVariant::Rgb24,    BmpVariant::Rgb24TopDown,  BmpVariant::Rgb32,
                                   BmpVariant::Bitfields16, BmpVariant::Bitfields32V4, BmpVariant::Rgb24V5,
                                   BmpVariant::Indexed8, BmpVariant::Indexed4,      BmpVariant::Indexed1,
                                   BmpVariant::Rle8,     BmpVariant::Rle4,          BmpVariant::Core24,
                                   BmpVariant::Core8};
    const uint8_t spoilers[] = {0x00, 0x80, 0xFF};
    int failures = 0;
    testing::internal::CaptureStderr();
    for (BmpVariant variant : variants) {
        const std::vector<uint8_t> whole = encodeBmp(pattern(FullColours), variant);
        const bool runLength = variant == BmpVariant::Rle8 || variant == BmpVariant::Rle4;
        const size_t pixelOffset = whole[10] | whole[11] << 8;
        const size_t spoilEnd = runLength ? whole.size() : pixelOffset;
        std::vector<std::vector<uint8_t>> attempts;
        for (size_t n = 0; n < whole.size(); n += (n < pixelOffset + 8 ? 1 : 5))
            attempts.emplace_back(whole.begin(), whole.begin() + static_cast<long>(n));
        for (size_t at = 0; at < spoilEnd; ++at)
            for (uint8_t v : spoilers) {
                attempts.push_back(whole);
                attempts.back()[at] = v;
            }
        for (const std::vector<uint8_t>& bytes : attempts) {
            // An exact-size copy on the heap, so a read past its end is caught.
            uint8_t* exact = new uint8_t[bytes.size() + (bytes.empty() ? 1 : 0)];
            if (!bytes.empty())
                std::memcpy(exact, bytes.data(), bytes.size());
            RgbImage* image = decodeBmp(exact, bytes.size(), "Data/test.bmp");
            delete[] exact;
            if (image) {
                EXPECT_GT(image->width, 0);
                EXPECT_GT(image->height, 0);
                EXPECT_NE(image->pixels, nullptr);
            } else {
                ++failures;
            }
            freeRgbImage(image);
        }
    }
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_GT(failures, 0);
    EXPECT_EQ(lineCount(messages), failures);
}

}  // namespace
