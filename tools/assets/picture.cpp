// Picture storage, resampling and the two file writers.
#include "tools/assets/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>

#include "tools/png/pngwrite.h"

// Pictures hold unclamped float colours in one row-major array, and only the writers reduce them
// to bytes, through toByte. The BMP writer lays out the complete file in memory before opening it,
// while both PNG entry points share one routine that packs the pixels for the PNG library wrapper.
// Pixel access has no bounds check, so each function here wraps, clips or limits its coordinates
// itself.
Picture makePicture(int width, int height, Rgb fill)
{
    Picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(static_cast<size_t>(width) * height, fill);
    return p;
}

Rgb sampleWrapped(const Picture& p, float x, float y)
{
    // Moves pixel centres onto whole numbers: (0.5, 0.5) returns pixel (0, 0) unmixed, while x = 0
    // becomes -0.5 and blends the last and first columns equally.
    x -= 0.5f;
    y -= 0.5f;
    float fx = std::floor(x), fy = std::floor(y);
    float tx = x - fx, ty = y - fy;
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    int xa = wrap(x0, p.width), xb = wrap(x0 + 1, p.width);
    int ya = wrap(y0, p.height), yb = wrap(y0 + 1, p.height);
    Rgb top = mix(pixelAt(p, xa, ya), pixelAt(p, xb, ya), tx);
    Rgb bottom = mix(pixelAt(p, xa, yb), pixelAt(p, xb, yb), tx);
    return mix(top, bottom, ty);
}

Picture resizePicture(const Picture& p, int width, int height)
{
    Picture out = makePicture(width, height, {0, 0, 0});
    float sx = static_cast<float>(p.width) / width, sy = static_cast<float>(p.height) / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each target pixel averages a block of whole source pixels. Going from 100 to 40
            // wide, sx is 2.5 and target column 1 covers source columns 2 to 4. When enlarging,
            // the max keeps the block at least one pixel wide, which also keeps the divisor below
            // from being zero.
            int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
            Rgb sum = {0, 0, 0};
            for (int v = y0; v < y1; ++v)
                for (int u = x0; u < x1; ++u)
                    sum = sum + pixelAt(p, u, v);
            pixelAt(out, x, y) = sum * (1.0f / ((x1 - x0) * (y1 - y0)));
        }
    }
    return out;
}

void pastePicture(Picture& dst, const Picture& src, int x, int y)
{
    for (int v = 0; v < src.height; ++v)
        for (int u = 0; u < src.width; ++u)
            if (x + u >= 0 && x + u < dst.width && y + v >= 0 && y + v < dst.height)
                pixelAt(dst, x + u, y + v) = pixelAt(src, u, v);
}

unsigned char toByte(float v)
{
    if (!(v > 0.0f)) return 0;  // also catches NaN
    if (v >= 1.0f) return 255;
    // Rounds to nearest, with halves going up: 0.5 gives 127.5 and so 128.
    return static_cast<unsigned char>(std::lround(v * 255.0f));
}

namespace {

void putLe16(std::vector<unsigned char>& b, uint32_t v)
{
    // Low byte first, built by shifts so that the host's byte order does not matter.
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}

void putLe32(std::vector<unsigned char>& b, uint32_t v)
{
    putLe16(b, v & 0xffff);
    putLe16(b, v >> 16);
}

bool writeWhole(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The close comes first in the expression so that it runs even after a short write; buffered
    // data may fail to reach the disk only at this point.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

}  // namespace

bool writeBmp(const std::string& path, const Picture& p)
{
    // Rounds the row up to a multiple of 4: a width of 5 needs 15 bytes and takes 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(p.width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * p.height;
    std::vector<unsigned char> b;
    // The 54 bytes are the 14-byte file header and the 40-byte information header.
    b.reserve(54 + imageBytes);
    b.push_back('B');
    b.push_back('M');
    putLe32(b, 54 + imageBytes);  // file size
    putLe32(b, 0);                // reserved
    putLe32(b, 54);               // offset of the pixels
    putLe32(b, 40);               // information header size
    putLe32(b, p.width);
    putLe32(b, p.height);         // positive: the first stored row is the bottom one
    putLe16(b, 1);                // planes
    putLe16(b, 24);               // bits per pixel
    putLe32(b, 0);                // no compression
    putLe32(b, imageBytes);
    putLe32(b, 2835);             // 72 dpi
    putLe32(b, 2835);
    putLe32(b, 0);                // no palette
    putLe32(b, 0);
    for (int y = p.height - 1; y >= 0; --y) {
        for (int x = 0; x < p.width; ++x) {
            Rgb c = pixelAt(p, x, y);
            // BMP stores the components as blue, green, red.
            b.push_back(toByte(c.b));
            b.push_back(toByte(c.g));
            b.push_back(toByte(c.r));
        }
        for (uint32_t pad = p.width * 3; pad < rowBytes; ++pad)
            b.push_back(0);
    }
    return writeWhole(path, b);
}

namespace {

// Writes the picture as PNG rows of RGB, or of RGBA when alpha is given.
bool writePngRows(const std::string& path, const Picture& p, const std::vector<float>* alpha)
{
    const int channels = alpha ? 4 : 3;
    std::vector<uint8_t> bytes;
    bytes.reserve(p.pixels.size() * static_cast<size_t>(channels));
    for (size_t i = 0; i < p.pixels.size(); ++i) {
        const Rgb& c = p.pixels[i];
        bytes.push_back(toByte(c.r));
        bytes.push_back(toByte(c.g));
        bytes.push_back(toByte(c.b));
        if (alpha) bytes.push_back(toByte((*alpha)[i]));
    }
    // Receives the failure text, which goes no further; callers learn only true or false.
    std::string why;
    return writePngFile(path.c_str(), p.width, p.height, channels, bytes.data(), RowOrder::TopFirst, &why);
}

}  // namespace

bool writePng(const std::string& path, const Picture& p)
{
    return writePngRows(path, p, nullptr);
}

bool writePngWithAlpha(const std::string& path, const Picture& p, const std::vector<float>& alpha)
{
    // The row writer indexes alpha by pixel number, so a shorter list would be read past its end.
    if (alpha.size() != p.pixels.size()) return false;
    return writePngRows(path, p, &alpha);
}
