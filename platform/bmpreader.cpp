// The bitmap reader: checks a BMP file's headers itself, lets SDL decode the pixels, returns bottom-up RGB rows.
#include "platform/bmpreader.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/datafile.h"
#include "platform/littleendian.h"
#include "platform/messagebox.h"

namespace {

// Accepted info headers: the classic 40 bytes, the old 12-byte OS/2 one, and the V4 and V5 headers
// that today's image editors write. Anything else is "Unknown DIB file format.".
constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;
constexpr uint32_t V4HeaderSize = 108;
constexpr uint32_t V5HeaderSize = 124;

constexpr uint32_t FileHeaderSize = 14;

// Limits far above any picture of the game (the largest is 512 x 256), well inside what GL and SDL handle;
// they keep a hostile header from asking for gigabytes. A picture becomes a texture with its reduced
// levels, held by the GL driver for the whole run: at 1024 x 1024 pixels that is some 10 MB in Mesa's
// software driver, so even all 32 at the limit stay within a few hundred MB.
constexpr int32_t MaxSide = 8192;
constexpr int64_t MaxPixels = 1024 * 1024;
constexpr size_t MaxFileBytes = 80 * 1024 * 1024;

enum Compression : uint32_t {
    BiRgb = 0,
    BiRle8 = 1,
    BiRle4 = 2,
    BiBitfields = 3,
};

const char* const CaptionError = "Error";

void showFailure(const char* text)
{
    showMessage(CaptionError, text, MessageIcon::Exclamation);
}

void showOpenFailure(const char* file)
{
    char text[512];
    std::snprintf(text, sizeof text, "Failed to open DIB file %s.\n", file ? file : "");
    showFailure(text);
}

void showUnknownFormat() { showFailure("Unknown DIB file format."); }
void showConversionError() { showFailure("Image file conversion error."); }
void showOutOfMemory() { showFailure("Out of memory."); }

// Colour masks of a bitfields picture must be non-empty, disjoint and fit the pixel.
bool masksUsable(const uint32_t masks[3], uint32_t bitsPerPixel)
{
    const uint32_t pixelBits = bitsPerPixel == 32 ? 0xFFFFFFFFu : (1u << bitsPerPixel) - 1u;
    uint32_t seen = 0;
    for (int i = 0; i < 3; ++i) {
        if (masks[i] == 0 || (masks[i] & ~pixelBits) != 0 || (masks[i] & seen) != 0)
            return false;
        seen |= masks[i];
    }
    return true;
}

bool depthAllowed(uint32_t headerSize, uint32_t compression, uint32_t bitsPerPixel)
{
    if (headerSize == CoreHeaderSize)
        return compression == BiRgb &&
               (bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 24);
    switch (compression) {
    case BiRgb:
        return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
               bitsPerPixel == 24 || bitsPerPixel == 32;
    case BiRle8:
        return bitsPerPixel == 8;
    case BiRle4:
        return bitsPerPixel == 4;
    case BiBitfields:
        return bitsPerPixel == 16 || bitsPerPixel == 32;
    default:
        return false;
    }
}

// The picture's shape as its headers give it.
struct BmpShape {
    int32_t width;
    int32_t height;
    uint32_t paletteSize;  // colours in the palette; 0 for a picture without one
};

// Everything SDL's decoder would otherwise have to get right on a hostile file: sizes, depth,
// palette and pixel data inside the file. False when the picture cannot be converted.
bool headersUsable(const uint8_t* bytes, size_t size, uint32_t headerSize, BmpShape* shape)
{
    const uint8_t* info = bytes + FileHeaderSize;
    int64_t w, h;
    uint32_t bitsPerPixel, compression = BiRgb, coloursUsed = 0;
    if (headerSize == CoreHeaderSize) {
        w = readLe16(info + 4);
        h = readLe16(info + 6);
        bitsPerPixel = readLe16(info + 10);
    } else {
        w = static_cast<int32_t>(readLe32(info + 4));
        h = static_cast<int32_t>(readLe32(info + 8));
        bitsPerPixel = readLe16(info + 14);
        compression = readLe32(info + 16);
        coloursUsed = readLe32(info + 32);
    }
    const bool topDown = h < 0;
    const int64_t rows = topDown ? -h : h;
    if (w < 1 || w > MaxSide || rows < 1 || rows > MaxSide || w * rows > MaxPixels)
        return false;
    if (!depthAllowed(headerSize, compression, bitsPerPixel))
        return false;
    // Compressed pictures are always stored bottom-up.
    if (topDown && (compression == BiRle8 || compression == BiRle4))
        return false;

    uint64_t tableStart = FileHeaderSize + headerSize;
    if (compression == BiBitfields) {
        // A 40-byte header keeps its masks just after it; the V4 and V5 headers hold them inside.
        const uint64_t masksAt = headerSize == InfoHeaderSize ? tableStart : FileHeaderSize + InfoHeaderSize;
        if (masksAt + 12 > size)
            return false;
        const uint32_t masks[3] = {readLe32(bytes + masksAt), readLe32(bytes + masksAt + 4),
                                   readLe32(bytes + masksAt + 8)};
        if (!masksUsable(masks, bitsPerPixel))
            return false;
        if (headerSize == InfoHeaderSize)
            tableStart += 12;
    }
    shape->paletteSize = 0;
    if (bitsPerPixel <= 8) {
        const uint32_t maxColours = 1u << bitsPerPixel;
        const uint32_t colours = coloursUsed == 0 ? maxColours : coloursUsed;
        if (colours > maxColours)
            return false;
        const uint32_t entrySize = headerSize == CoreHeaderSize ? 3 : 4;
        if (tableStart + uint64_t{colours} * entrySize > size)
            return false;
        shape->paletteSize = colours;
    }

    const uint32_t pixelOffset = readLe32(bytes + 10);
    if (pixelOffset < FileHeaderSize + headerSize || pixelOffset >= size)
        return false;
    if (compression == BiRgb || compression == BiBitfields) {
        // Every row is padded to four bytes; the last row's padding may be missing.
        const uint64_t rowBits = static_cast<uint64_t>(w) * bitsPerPixel;
        const uint64_t stride = (rowBits + 31) / 32 * 4;
        const uint64_t needed = stride * static_cast<uint64_t>(rows - 1) + (rowBits + 7) / 8;
        if (needed > size - pixelOffset)
            return false;
    }
    shape->width = static_cast<int32_t>(w);
    shape->height = static_cast<int32_t>(rows);
    return true;
}

// An index beyond the palette is refused in every coding alike. SDL refuses it itself in uncompressed
// rows but lets it through run-length coded ones, where it would come out black.
bool indicesInPalette(const SDL_Surface* decoded, uint32_t paletteSize)
{
    if (decoded->format->format != SDL_PIXELFORMAT_INDEX8 || paletteSize >= 256)
        return true;
    const uint8_t* pixels = static_cast<const uint8_t*>(decoded->pixels);
    for (int row = 0; row < decoded->h; ++row) {
        const uint8_t* index = pixels + static_cast<size_t>(row) * static_cast<size_t>(decoded->pitch);
        for (int x = 0; x < decoded->w; ++x)
            if (index[x] >= paletteSize)
                return false;
    }
    return true;
}

// After a failed SDL step: "Out of memory." when SDL ran out of it (it names every failed allocation
// with that one text, whatever the call), the conversion error for anything else.
void showStepFailure()
{
    if (std::strcmp(SDL_GetError(), "Out of memory") == 0)
        showOutOfMemory();
    else
        showConversionError();
}

// Copies SDL's top-down RGB24 surface into bottom-up, tightly packed rows.
RgbImage* packRows(SDL_Surface* rgb)
{
    RgbImage* image = static_cast<RgbImage*>(std::malloc(sizeof(RgbImage)));
    if (!image)
        return nullptr;
    const size_t rowBytes = static_cast<size_t>(rgb->w) * 3;
    image->width = rgb->w;
    image->height = rgb->h;
    image->pixels = static_cast<uint8_t*>(std::malloc(rowBytes * static_cast<size_t>(rgb->h)));
    if (!image->pixels) {
        std::free(image);
        return nullptr;
    }
    const uint8_t* source = static_cast<const uint8_t*>(rgb->pixels);
    for (int row = 0; row < rgb->h; ++row)
        std::memcpy(image->pixels + static_cast<size_t>(row) * rowBytes,
                    source + static_cast<size_t>(rgb->h - 1 - row) * static_cast<size_t>(rgb->pitch), rowBytes);
    return image;
}

}  // namespace

RgbImage* decodeBmp(const uint8_t* bytes, size_t size, const char* file)
{
    // Too short for the file header and the info header's size field, larger than any picture we
    // accept, or not a bitmap at all.
    if (!bytes || size < FileHeaderSize + 4 || size > MaxFileBytes || bytes[0] != 'B' ||
        bytes[1] != 'M') {
        showOpenFailure(file);
        return nullptr;
    }
    const uint32_t headerSize = readLe32(bytes + FileHeaderSize);
    if (headerSize != CoreHeaderSize && headerSize != InfoHeaderSize && headerSize != V4HeaderSize &&
        headerSize != V5HeaderSize) {
        showUnknownFormat();
        return nullptr;
    }
    if (FileHeaderSize + headerSize > size) {
        showOpenFailure(file);
        return nullptr;
    }
    BmpShape shape = {};
    if (!headersUsable(bytes, size, headerSize, &shape)) {
        showConversionError();
        return nullptr;
    }

    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!stream) {
        showOutOfMemory();
        return nullptr;
    }
    SDL_ClearError();
    // The stream is ours to close, on every path, whatever SDL does with a stream it is told to free.
    SDL_Surface* decoded = SDL_LoadBMP_RW(stream, 0);
    SDL_RWclose(stream);
    if (!decoded) {
        showStepFailure();
        return nullptr;
    }
    if (!indicesInPalette(decoded, shape.paletteSize)) {
        SDL_FreeSurface(decoded);
        showConversionError();
        return nullptr;
    }
    SDL_ClearError();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(decoded);
    if (!rgb) {
        showStepFailure();
        return nullptr;
    }
    if (rgb->w != shape.width || rgb->h != shape.height) {
        SDL_FreeSurface(rgb);
        showConversionError();
        return nullptr;
    }
    RgbImage* image = packRows(rgb);
    SDL_FreeSurface(rgb);
    if (!image)
        showOutOfMemory();
    return image;
}

RgbImage* readBmp(const char* file)
{
    uint8_t* bytes = nullptr;
    size_t size = 0;
    switch (readDataFile(file, MaxFileBytes, &bytes, &size)) {
    case DataRead::Read:
        break;
    case DataRead::NoMemory:
        showOutOfMemory();
        return nullptr;
    case DataRead::Unreadable:
        showOpenFailure(file);
        return nullptr;
    }
    RgbImage* image = decodeBmp(bytes, size, file);
    std::free(bytes);
    return image;
}

void freeRgbImage(RgbImage* image)
{
    if (!image)
        return;
    std::free(image->pixels);
    std::free(image);
}
