// The 32 textures every picture of the game comes from, by fixed index.
#pragma once

#include <cstdint>

struct RgbImage;

constexpr int TextureCount = 32;

// Fixed indices into textures; a board element's texture is its base plus themeOffset.
enum TextureIndex : int {
    TexMask = 0,       // glyph mask, first pass of the text printer
    TexSchrift = 1,    // glyph colours, second pass
    TexKugel1 = 2,     // title sphere i is TexKugel1 + i
    TexKugel9 = 10,    // the final screen's spheres
    TexExit = 11,      // the exit sign
    TexFloor = 12,
    TexStone = 13,
    TexBall = 14,
    TexWall = 15,
    TexHole = 16,
};

// File of each texture index, relative to the working directory.
extern const char* const TextureSet[TextureCount];

// OpenGL texture names, filled by loadTextures.
extern uint32_t textures[TextureCount];

// Loads all 32 bitmaps into textures, each file read and decoded once; false when any file failed (nothing
// is then requested from GL, and every picture read so far is freed).
bool loadTextures();

// A picture from the file, or null when the file cannot be opened (no box of its own: the file and the
// reason are noted as the cause of the failure said next, see messagebox.h) or decoded (the reader's
// message, and the file noted as the cause).
// Something that is no regular file under the name counts as one the reader cannot open: its message too.
RgbImage* loadBitmap(const char* file);
