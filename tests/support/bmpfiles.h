// Test helpers for bitmaps: a small BMP writer for every variant the reader accepts, and scratch folders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture by palette index: index[y * width + x], row 0 at the bottom, as the reader returns rows.
struct TestPicture {
    int width;
    int height;
    std::vector<uint8_t> index;
    std::vector<uint32_t> palette;  // 0xRRGGBB per index
};

// The RGB rows a correct reader returns for the picture: bottom row first, 3 bytes per pixel, no padding.
std::vector<uint8_t> expectedRows(const TestPicture& picture);

enum class BmpVariant {
    Rgb24,          // 40-byte header, the plain case
    Rgb24TopDown,   // negative height: rows stored top first
    Rgb32,          // 32 bits, BI_RGB
    Bitfields16,    // 16 bits, 5-6-5 masks after the header
    Bitfields32V4,  // 32 bits, masks inside a 108-byte header
    Rgb24V5,        // 124-byte header
    Indexed8,
    Indexed4,
    Indexed1,       // the picture may use indexes 0 and 1 only
    Rle8,           // encoded runs and absolute stretches
    Rle4,
    Core24,         // the old 12-byte header
    Core8,          // 12-byte header, 3-byte palette entries
};

// The file bytes of the picture in the given variant.
std::vector<uint8_t> encodeBmp(const TestPicture& picture, BmpVariant variant);

// A one-colour picture of the given size.
TestPicture solidPicture(int width, int height, uint32_t rgb);

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// What can lie under a data file's name instead of a file: none of it may ever be read.
enum class NotAFile {
    Pipe,              // a reader would wait for a writer for ever
    LinkToDevZero,     // endless zeros
    LinkToDevUrandom,  // endless noise
    Folder,
};

// Replaces whatever is at path with one of those; throws when it cannot be made.
void placeNotAFile(const std::string& path, NotAFile kind);

// Writes the bytes, then grows the file to `size` bytes without writing them (a sparse file costs no disk).
void writeSparseFile(const std::string& path, const std::vector<uint8_t>& bytes, uint64_t size);

// A fresh folder under the system's temporary folder; removed (with its contents) by removeScratchFolder.
std::string makeScratchFolder();
void removeScratchFolder(const std::string& path);

// A scratch folder made the working folder, with an empty Data/ in it, as the game finds its files.
struct ScratchDataFolder {
    std::string start;  // the working folder before
    std::string path;
};
// False when the folder cannot be made or entered.
bool enterScratchDataFolder(ScratchDataFolder* scratch);
// Goes back to the working folder before and removes the scratch folder; false when the way back fails.
bool leaveScratchDataFolder(const ScratchDataFolder& scratch);

// Message boxes block until someone clicks them. With no display named, SDL cannot open one, and a
// message shows only as its stderr line, which the tests read. Hide the display only while no SDL
// window is open (an open video subsystem shows boxes on its own connection); restore it after.
void hideDisplay();
void restoreDisplay();
