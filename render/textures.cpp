// The texture set: the table of the 32 bitmap files and their loading into GL texture objects.
#include "render/textures.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/bmpreader.h"
#include "platform/datafile.h"
#include "platform/messagebox.h"

const char* const TextureSet[TextureCount] = {
    "Data/Mask.bmp",     //  0 glyph mask
    "Data/Schrift.bmp",  //  1 glyph colours
    "Data/Kugel1.bmp",   //  2 title spheres 0 to 7
    "Data/Kugel2.bmp",   //  3
    "Data/Kugel3.bmp",   //  4
    "Data/Kugel4.bmp",   //  5
    "Data/Kugel5.bmp",   //  6
    "Data/Kugel6.bmp",   //  7
    "Data/Kugel7.bmp",   //  8
    "Data/Kugel8.bmp",   //  9
    "Data/Kugel9.bmp",   // 10 the final screen's spheres
    "Data/Exit.bmp",     // 11 exit sign
    "Data/strandb.bmp",  // 12 theme 0: floor, stone, ball, wall, hole
    "Data/strandk.bmp",  // 13
    "Data/strands.bmp",  // 14
    "Data/strandw.bmp",  // 15
    "Data/strandh.bmp",  // 16
    "Data/Lagerb.bmp",   // 17 theme 1
    "Data/Lagerk.bmp",   // 18
    "Data/Lagers.bmp",   // 19
    "Data/Lagerw.bmp",   // 20
    "Data/Lagerh.bmp",   // 21
    "Data/templeb.bmp",  // 22 theme 2
    "Data/templek.bmp",  // 23
    "Data/temples.bmp",  // 24
    "Data/templew.bmp",  // 25
    "Data/templeh.bmp",  // 26
    "Data/Egyptb.bmp",   // 27 theme 3
    "Data/Egyptk.bmp",   // 28
    "Data/Egypts.bmp",   // 29
    "Data/Egyptw.bmp",   // 30
    "Data/Egypth.bmp",   // 31
};
static_assert(sizeof TextureSet / sizeof TextureSet[0] == 32, "one file per texture index");
static_assert(TexFloor + 19 == TextureCount - 1, "four themes of five board textures end the table");

uint32_t textures[TextureCount];

RgbImage* loadBitmap(const char* file)
{
    if (!file)
        return nullptr;
    // Existence check only: a missing file gets no box of its own; it is named, with the reason, as the cause
    // of the failed start. A broken one gets the reader's message. Nothing is read here, and a pipe or a
    // device under the name is not even opened; the reader then refuses it.
    char cause[256];
    if (probeDataFile(file) == DataFileKind::Missing) {
        std::snprintf(cause, sizeof cause, "cannot open %s: %s", file, std::strerror(errno));
        noteCause(cause);
        return nullptr;
    }
    RgbImage* image = readBmp(file);
    if (!image) {
        std::snprintf(cause, sizeof cause, "cannot read %s", file);
        noteCause(cause);
    }
    return image;
}

namespace {

// Frees every picture of the table and empties its slot.
void freePictures(RgbImage* (&pictures)[TextureCount])
{
    for (RgbImage*& picture : pictures) {
        freeRgbImage(picture);
        picture = nullptr;
    }
}

// Whether a picture goes up as it is: sides that are powers of two, within the largest texture GL takes.
// The mipmap builder would hand such a picture's first level over unchanged.
bool sidesUploadAsTheyAre(int width, int height)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    auto fits = [largest](int side) { return side > 0 && side <= largest && (side & (side - 1)) == 0; };
    return fits(width) && fits(height);
}

}  // namespace

bool loadTextures()
{
    // Every picture is decoded once, in table order, and all of them are held until the whole set has
    // loaded, so that a failed load asks GL for nothing. Each is freed as soon as its texture is built.
    RgbImage* pictures[TextureCount] = {};
    for (int i = 0; i < TextureCount; ++i) {
        pictures[i] = loadBitmap(TextureSet[i]);
        if (!pictures[i]) {
            freePictures(pictures);
            return false;
        }
    }

    static_assert(sizeof(GLuint) == sizeof textures[0], "texture names are GL names");
    glGenTextures(TextureCount, textures);
    // Rows are tightly packed, so pictures of any width upload correctly; the packing is put back after.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < TextureCount; ++i) {
        const RgbImage* image = pictures[i];
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        // Drawn under plain linear filtering, a texture is only ever sampled at its first level: saying so
        // before the upload has the driver keep that one level, in one piece, and nothing else.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        if (sidesUploadAsTheyAre(image->width, image->height))
            glTexImage2D(GL_TEXTURE_2D, 0, 3, image->width, image->height, 0, GL_RGB, GL_UNSIGNED_BYTE, image->pixels);
        else  // the mipmap builder scales the picture to power-of-two sides; its reduced levels are never sampled
            gluBuild2DMipmaps(GL_TEXTURE_2D, 3, image->width, image->height, GL_RGB, GL_UNSIGNED_BYTE, image->pixels);
        freeRgbImage(pictures[i]);
        pictures[i] = nullptr;
    }
    glPopClientAttrib();
    return true;
}
