// The texture set: the table of the 32 bitmap files and their loading into GL texture objects.
#include "render/textures.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/bmpreader.h"
#include "platform/datafile.h"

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
    // Existence check only: a missing file fails silently, a broken one gets the reader's message. Nothing
    // is read here, and a pipe or a device under the name is not even opened; the reader then refuses it.
    if (probeDataFile(file) == DataFileKind::Missing)
        return nullptr;
    return readBmp(file);
}

bool loadTextures()
{
    RgbImage* images[TextureCount] = {};
    bool loaded = true;
    for (int i = 0; i < TextureCount; ++i) {
        images[i] = loadBitmap(TextureSet[i]);
        if (!images[i]) {
            loaded = false;
            break;
        }
    }

    if (loaded) {
        static_assert(sizeof(GLuint) == sizeof textures[0], "texture names are GL names");
        glGenTextures(TextureCount, textures);
        // Rows are tightly packed, so pictures of any width upload correctly; the packing is put back after.
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int i = 0; i < TextureCount; ++i) {
            glBindTexture(GL_TEXTURE_2D, textures[i]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gluBuild2DMipmaps(GL_TEXTURE_2D, 3, images[i]->width, images[i]->height, GL_RGB, GL_UNSIGNED_BYTE,
                              images[i]->pixels);
        }
        glPopClientAttrib();
    }

    for (RgbImage*& image : images) {
        freeRgbImage(image);
        image = nullptr;
    }
    return loaded;
}
