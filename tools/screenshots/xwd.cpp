// X window dumps (xwd's format): a big-endian header, the colour table, then the rows of pixels.
#include "tools/screenshots/shots.h"

#include <cstdio>
#include <vector>

namespace {

// Turns an X window dump into a top-down RGB picture. The whole file is read into memory, its
// header words are decoded to host order, and each size and offset taken from them is checked
// against the data before a pixel is touched. Pixels are then assembled in the dump's own byte
// order and split into channels by its colour masks. The picture is changed only once the checks
// have passed, so a refused file leaves it as it was.
constexpr int HeaderWords = 25;
constexpr uint32_t ZPixmap = 2;
constexpr uint32_t TrueColor = 4, DirectColor = 5;
constexpr size_t ColourEntryBytes = 12;
constexpr uint32_t LargestSide = 16384;

enum Field {
    HeaderSize, FileVersion, PixmapFormat, PixmapDepth, PixmapWidth, PixmapHeight, XOffset, ByteOrder,
    BitmapUnit, BitmapBitOrder, BitmapPad, BitsPerPixel, BytesPerLine, VisualClass, RedMask, GreenMask,
    BlueMask, BitsPerRgb, ColormapEntries, ColourCount,
};

uint32_t bigEndian(const uint8_t* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The mask's value scaled to 0..255.
uint8_t channel(uint32_t pixel, uint32_t mask)
{
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1u)) ++shift;
    // The largest value the mask can hold, which maps to 255. Mask 0xF800 gives shift 11 and top
    // 31, so a field of 16 becomes 16 * 255 / 31 = 131.
    const uint32_t top = mask >> shift;
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255u / top);
}

}  // namespace

bool readXwd(const char* path, Picture* picture, std::string* why)
{
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        *why = std::string("cannot open ") + path;
        return false;
    }
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        data.insert(data.end(), chunk, chunk + got);
    std::fclose(f);

    auto fail = [&](const char* what) {
        *why = std::string(path) + ": " + what;
        return false;
    };
    if (data.size() < HeaderWords * 4)
        return fail("too short for a window dump");
    uint32_t h[HeaderWords];
    for (int i = 0; i < HeaderWords; ++i)
        h[i] = bigEndian(&data[static_cast<size_t>(i) * 4]);
    // The header may be longer than the words decoded here, so its stated size is kept to find
    // where the colour table starts.
    if (h[FileVersion] != 7 || h[HeaderSize] < HeaderWords * 4 || h[HeaderSize] > data.size())
        return fail("not an xwd file of version 7");
    if (h[PixmapFormat] != ZPixmap || (h[VisualClass] != TrueColor && h[VisualClass] != DirectColor))
        return fail("only true-colour pixmaps are read");
    const uint32_t bpp = h[BitsPerPixel];
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return fail("unusual pixel size");
    const uint32_t width = h[PixmapWidth], height = h[PixmapHeight];
    if (width == 0 || height == 0 || width > LargestSide || height > LargestSide)
        return fail("unusual picture size");
    const uint64_t bytesPerLine = h[BytesPerLine];
    if (bytesPerLine < uint64_t{width} * bpp / 8)
        return fail("rows shorter than the picture");
    // The pixels follow the header and the colour table, which is skipped unread. The sums are
    // 64-bit so that large header values cannot wrap round and pass the size test below.
    const uint64_t start = uint64_t{h[HeaderSize]} + uint64_t{h[ColourCount]} * ColourEntryBytes;
    if (start + bytesPerLine * height > data.size())
        return fail("fewer pixels than the header promises");

    const size_t bytes = bpp / 8;
    const bool mostSignificantFirst = h[ByteOrder] != 0;
    picture->width = static_cast<int>(width);
    picture->height = static_cast<int>(height);
    picture->rgb.assign(static_cast<size_t>(width) * height * 3, 0);
    for (uint32_t y = 0; y < height; ++y) {
        // Rows are stepped by the dump's own line length, so padding after the last pixel is
        // skipped.
        const uint8_t* row = &data[start + bytesPerLine * y];
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = row + x * bytes;
            uint32_t pixel = 0;
            // Bytes 0x12 0x34 give 0x1234 when the most significant comes first, otherwise 0x3412.
            for (size_t b = 0; b < bytes; ++b)
                pixel |= uint32_t{p[b]} << (8 * (mostSignificantFirst ? bytes - 1 - b : b));
            uint8_t* out = &picture->rgb[(static_cast<size_t>(y) * width + x) * 3];
            out[0] = channel(pixel, h[RedMask]);
            out[1] = channel(pixel, h[GreenMask]);
            out[2] = channel(pixel, h[BlueMask]);
        }
    }
    return true;
}
