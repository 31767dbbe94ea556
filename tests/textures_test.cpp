// The texture set: all 32 files in one request and at their fixed indexes, or nothing at all.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/bmpreader.h"
#include "platform/messagebox.h"
#include "render/textures.h"
#include "support/bmpfiles.h"
#include "support/support.h"
#include "support/watch.h"

namespace {

// A colour no other file of the set has.
uint32_t colourOf(int index)
{
    return static_cast<uint32_t>((index * 8 + 3) << 16 | (255 - index * 7) << 8 | (index * 37 + 11) % 256);
}

// Index of the picture that holds four different texels in a row two pixels wide: with the default
// unpack alignment of 4 its second row would be read from the wrong bytes.
constexpr int PatternIndex = 3;
const TestPicture PatternPicture = {2, 2, {0, 1, 2, 3}, {0x102030, 0x405060, 0x708090, 0xA0B0C0}};

bool wasOpened(const std::string& file)
{
    for (const std::string& f : openedFiles)
        if (f == file)
            return true;
    return false;
}

// Reads level 0 of the bound texture as RGB rows, bottom first.
std::vector<uint8_t> boundTexels(int* width, int* height)
{
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, height);
    std::vector<uint8_t> texels(static_cast<size_t>(*width) * *height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

// Every test runs in a scratch folder of its own, whose Data/ it fills as it needs.
class LoadTextures : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(enterScratchDataFolder(&scratch));
        textureRequests = 0;
        texturesRequested = 0;
    }

    void TearDown() override
    {
        closeTestWindow();
        restoreDisplay();
        EXPECT_TRUE(leaveScratchDataFolder(scratch));
    }

    ScratchDataFolder scratch;

    // Writes the files of indexes first to last; index PatternIndex gets the patterned picture.
    static void writeSet(int first, int last)
    {
        for (int i = first; i <= last; ++i)
            writeFile(TextureSet[i], encodeBmp(i == PatternIndex ? PatternPicture : solidPicture(4, 4, colourOf(i)),
                                               BmpVariant::Rgb24));
    }

    // Runs a load that must fail before it touches GL: no window is open, and with the display hidden
    // a message shows only as its stderr line. The failed start's line follows, with the cause the load
    // noted, as scene setup's caller says it.
    static bool loadWithoutDisplay(std::string* messages)
    {
        hideDisplay();
        testing::internal::CaptureStderr();
        openedFiles.clear();
        const bool loaded = loadTextures();
        if (!loaded)
            writeMessageLine("ERROR", "Initialization Failed.");
        const std::vector<std::string> opened = openedFiles;
        *messages = testing::internal::GetCapturedStderr();
        openedFiles = opened;
        restoreDisplay();
        return loaded;
    }
};

TEST_F(LoadTextures, AllThirtyTwoFilesComeFromOneRequestAtTheirIndexes)
{
    std::string why;
    ASSERT_TRUE(openTestWindow(64, 64, &why)) << why;
    writeSet(0, TextureCount - 1);
    GLint alignmentBefore = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignmentBefore);

    // The opens of one reading of a picture.
    openedFiles.clear();
    freeRgbImage(loadBitmap(TextureSet[0]));
    const auto opensOfOneRead = std::count(openedFiles.begin(), openedFiles.end(), std::string(TextureSet[0]));
    ASSERT_GT(opensOfOneRead, 0);

    testing::internal::CaptureStderr();
    openedFiles.clear();
    ASSERT_TRUE(loadTextures());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Each picture is read and decoded once.
    for (const char* file : TextureSet)
        EXPECT_EQ(std::count(openedFiles.begin(), openedFiles.end(), std::string(file)), opensOfOneRead) << file;

    EXPECT_EQ(textureRequests, 1);
    EXPECT_EQ(texturesRequested, TextureCount);
    GLint alignmentAfter = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignmentAfter);
    EXPECT_EQ(alignmentAfter, alignmentBefore);

    for (int i = 0; i < TextureCount; ++i) {
        SCOPED_TRACE(TextureSet[i]);
        ASSERT_TRUE(glIsTexture(textures[i]));
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        GLint minFilter = 0, magFilter = 0, wrapT = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
        EXPECT_EQ(minFilter, GL_LINEAR);
        EXPECT_EQ(magFilter, GL_LINEAR);
        EXPECT_EQ(wrapT, GL_REPEAT);  // the wall sides run their texture up to t = 2

        int width = 0, height = 0;
        const std::vector<uint8_t> texels = boundTexels(&width, &height);
        const TestPicture picture = i == PatternIndex ? PatternPicture : solidPicture(4, 4, colourOf(i));
        EXPECT_EQ(width, picture.width);
        EXPECT_EQ(height, picture.height);
        EXPECT_EQ(texels, expectedRows(picture));
        // Only the level that plain linear filtering samples is kept: no reduced levels in memory.
        GLint maxLevel = -1, level1Width = -1;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1Width);
        EXPECT_EQ(maxLevel, 0);
        EXPECT_EQ(level1Width, 0);
    }
}

TEST_F(LoadTextures, APictureWithSidesNoPowersOfTwoIsScaledToThem)
{
    std::string why;
    ASSERT_TRUE(openTestWindow(64, 64, &why)) << why;
    writeSet(0, TextureCount - 1);
    const uint32_t colour = 0x3C78B4;
    writeFile(TextureSet[TexExit], encodeBmp(solidPicture(6, 3, colour), BmpVariant::Rgb24));
    ASSERT_TRUE(loadTextures());

    glBindTexture(GL_TEXTURE_2D, textures[TexExit]);
    int width = 0, height = 0;
    const std::vector<uint8_t> texels = boundTexels(&width, &height);
    EXPECT_TRUE(width > 0 && (width & (width - 1)) == 0) << width;
    EXPECT_TRUE(height > 0 && (height & (height - 1)) == 0) << height;
    EXPECT_EQ(texels, expectedRows(solidPicture(width, height, colour)));
    GLint maxLevel = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    EXPECT_EQ(maxLevel, 0);
}

TEST_F(LoadTextures, AMissingExitSignStopsTheLoadWithoutABoxBeforeTheThemes)
{
    writeSet(0, TexExit - 1);
    // Present but no bitmaps: opening one would show the reader's message.
    for (int i = TexFloor; i < TextureCount; ++i)
        writeFile(TextureSet[i], {'n', 'o', 't', ' ', 'a', ' ', 'b', 'i', 't', 'm', 'a', 'p'});

    std::string messages;
    EXPECT_FALSE(loadWithoutDisplay(&messages));
    EXPECT_EQ(messages, "ERROR: Initialization Failed. (cannot open Data/Exit.bmp: No such file or directory)\n");
    EXPECT_EQ(textureRequests, 0);
    for (int i = 0; i <= TexExit; ++i)
        EXPECT_TRUE(wasOpened(TextureSet[i])) << TextureSet[i];
    for (int i = TexFloor; i < TextureCount; ++i)
        EXPECT_FALSE(wasOpened(TextureSet[i])) << TextureSet[i];
}

TEST_F(LoadTextures, AMissingFirstFileReadsNothing)
{
    writeSet(1, TextureCount - 1);
    std::string messages;
    EXPECT_FALSE(loadWithoutDisplay(&messages));
    EXPECT_EQ(messages, "ERROR: Initialization Failed. (cannot open Data/Mask.bmp: No such file or directory)\n");
    EXPECT_EQ(textureRequests, 0);
    EXPECT_EQ(openedFiles, std::vector<std::string>{TextureSet[0]});
}

TEST_F(LoadTextures, AFileThatHoldsNoBitmapShowsOneErrorAndFails)
{
    writeSet(0, TextureCount - 1);
    writeFile(TextureSet[TexKugel1 + 2], {'h', 'e', 'l', 'l', 'o', '\n'});

    std::string messages;
    EXPECT_FALSE(loadWithoutDisplay(&messages));
    EXPECT_EQ(messages, "Error: Failed to open DIB file Data/Kugel3.bmp. \n"
                        "ERROR: Initialization Failed. (cannot read Data/Kugel3.bmp)\n");
    EXPECT_EQ(textureRequests, 0);
    EXPECT_FALSE(wasOpened(TextureSet[TexKugel1 + 3]));
}

TEST_F(LoadTextures, AFileWithAnUnknownHeaderShowsThatText)
{
    writeSet(0, TextureCount - 1);
    std::vector<uint8_t> bytes = encodeBmp(solidPicture(4, 4, 0xFFFFFF), BmpVariant::Rgb24);
    bytes[14] = 64;  // an OS/2 2.x header
    writeFile(TextureSet[TexSchrift], bytes);

    std::string messages;
    EXPECT_FALSE(loadWithoutDisplay(&messages));
    EXPECT_EQ(messages, "Error: Unknown DIB file format.\nERROR: Initialization Failed. (cannot read Data/Schrift.bmp)\n");
    EXPECT_EQ(textureRequests, 0);
}

// The generator's real pictures, from the build's Data/: each loads at its own size and colours.
TEST(LoadTexturesFromData, TheGeneratedSetLoadsAtItsIndexes)
{
    for (const char* file : TextureSet)
        if (access((std::string(MIRVALDE_BUILD_DIR) + "/" + file).c_str(), R_OK) != 0)
            GTEST_SKIP() << "the asset generator has not written " << file;
    char* here = getcwd(nullptr, 0);
    const std::string startFolder = here;
    free(here);
    ASSERT_EQ(chdir(MIRVALDE_BUILD_DIR), 0);

    std::string why;
    ASSERT_TRUE(openTestWindow(64, 64, &why)) << why;
    testing::internal::CaptureStderr();
    const bool loaded = loadTextures();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(loaded);
    for (int i = 0; i < TextureCount; ++i) {
        SCOPED_TRACE(TextureSet[i]);
        RgbImage* picture = readBmp(TextureSet[i]);
        ASSERT_NE(picture, nullptr);
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        int width = 0, height = 0;
        const std::vector<uint8_t> texels = boundTexels(&width, &height);
        // The generator draws every side as a power of two, so every picture goes up as it is.
        EXPECT_EQ(width, picture->width);
        EXPECT_EQ(height, picture->height);
        if (width == picture->width && height == picture->height) {
            EXPECT_TRUE(std::equal(texels.begin(), texels.end(), picture->pixels));
        }
        freeRgbImage(picture);
    }
    closeTestWindow();
    EXPECT_EQ(chdir(startFolder.c_str()), 0);
}

}  // namespace
