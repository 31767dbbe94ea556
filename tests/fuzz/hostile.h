// Hostile data files: broken bitmaps with the reader's message for each, broken waves, good waves of each coding.
// Shared by the bad-data test and the fuzzers' seed corpus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/bmpfiles.h"
#include "support/wavefiles.h"

namespace hostile {

// The reader's four texts; the first names the file in place of %s.
constexpr const char* OpenFailed = "Failed to open DIB file %s.\n";
constexpr const char* UnknownFormat = "Unknown DIB file format.";
constexpr const char* ConversionError = "Image file conversion error.";
constexpr const char* OutOfMemory = "Out of memory.";

struct BadBitmap {
    std::string name;
    std::vector<uint8_t> bytes;
    const char* message;  // one of the four texts above
};

inline void put32At(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    for (size_t i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
}

inline void put16At(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    bytes.at(at) = static_cast<uint8_t>(v);
    bytes.at(at + 1) = static_cast<uint8_t>(v >> 8);
}

// 9 x 5 pixels of eight colours: odd sizes pad every row, runs of three feed the run-length coders.
inline TestPicture hostilePicture()
{
    TestPicture p{9, 5, {}, {0x112233, 0xFFEEDD, 0x80FF01, 0x0000FF, 0x7F7F7F, 0x00FF00, 0xFF0000, 0x010203}};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.index.push_back(static_cast<uint8_t>((x / 3 + y * 5) % 8));
    return p;
}

// Offsets in a file with the 40-byte header.
constexpr size_t AtPixelOffset = 10, AtHeaderSize = 14, AtWidth = 18, AtHeight = 22, AtBits = 28,
                 AtColoursUsed = 46;

// 90 bytes of 4-bit run-length data that declare 2906 x 2835 pixels and end the picture at once: a file
// that once held 1.5 GB at start when it stood in every slot.
inline std::vector<uint8_t> eightMillionPixels()
{
    return {
        0x42, 0x4D, 0x84, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x56, 0x00, 0x00, 0x00, 0x28,
        0x00, 0x00, 0x00, 0x5A, 0x0B, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00, 0x01, 0x00, 0x04, 0x00,
        0x02, 0x00, 0x00, 0x00, 0x2E, 0x00, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00, 0x13, 0x0B, 0x00,
        0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x33, 0x22, 0x11, 0x00, 0xDD, 0xEE,
        0xFF, 0x00, 0x01, 0xFF, 0x80, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00,
        0x00, 0x00, 0x60, 0x60, 0x00, 0x45, 0x00, 0x35, 0x34, 0x32, 0x00, 0x00, 0x00, 0x00, 0x01,
    };
}

// Every way a bitmap in Data/ can be broken that the reader must refuse, with the text it shows.
inline std::vector<BadBitmap> badBitmaps()
{
    const TestPicture picture = hostilePicture();
    const std::vector<uint8_t> rgb = encodeBmp(picture, BmpVariant::Rgb24);
    const std::vector<uint8_t> indexed = encodeBmp(picture, BmpVariant::Indexed8);
    const std::vector<uint8_t> rle = encodeBmp(picture, BmpVariant::Rle8);
    const size_t rleStart = rle[AtPixelOffset] | rle[AtPixelOffset + 1] << 8;

    auto with32 = [](std::vector<uint8_t> b, size_t at, uint32_t v) { put32At(b, at, v); return b; };
    auto with16 = [](std::vector<uint8_t> b, size_t at, uint32_t v) { put16At(b, at, v); return b; };
    auto first = [](const std::vector<uint8_t>& b, size_t n) { return std::vector<uint8_t>(b.begin(), b.begin() + n); };
    const uint32_t pastTheEnd = static_cast<uint32_t>(rgb.size() + 1);
    auto rleWith = [&](std::vector<uint8_t> stream) {
        std::vector<uint8_t> b = first(rle, rleStart);
        b.insert(b.end(), stream.begin(), stream.end());
        return b;
    };

    return {
        {"empty file",                      {},                                          OpenFailed},
        {"cut in the file header",          first(rgb, 9),                               OpenFailed},
        {"cut in the info header",          first(rgb, 30),                              OpenFailed},
        {"pixel rows cut short",            first(rgb, rgb.size() - 20),                 ConversionError},
        {"wrong magic",                     with16(rgb, 0, 'M' | 'B' << 8),              OpenFailed},
        {"a text file",                     std::vector<uint8_t>(60, 'a'),               OpenFailed},
        {"header size 0",                   with32(rgb, AtHeaderSize, 0),                UnknownFormat},
        {"header size 13",                  with32(rgb, AtHeaderSize, 13),               UnknownFormat},
        {"header size 2^31",                with32(rgb, AtHeaderSize, 0x80000000u),      UnknownFormat},
        {"negative width",                  with32(rgb, AtWidth, static_cast<uint32_t>(-9)), ConversionError},
        {"huge width",                      with32(rgb, AtWidth, 0x7FFFFFFF),            ConversionError},
        {"huge width and height",           with32(with32(rgb, AtWidth, 100000), AtHeight, 100000), ConversionError},
        {"most negative height",            with32(rgb, AtHeight, 0x80000000u),          ConversionError},
        {"height 0",                        with32(rgb, AtHeight, 0),                    ConversionError},
        {"bit depth 0",                     with16(rgb, AtBits, 0),                      ConversionError},
        {"bit depth 3",                     with16(rgb, AtBits, 3),                      ConversionError},
        {"bit depth 64",                    with16(rgb, AtBits, 64),                     ConversionError},
        {"palette larger than the file",    with32(indexed, AtColoursUsed, 256),         ConversionError},
        {"palette of 2^31 colours",         with32(indexed, AtColoursUsed, 0x80000000u), ConversionError},
        {"pixels start past the end",       with32(rgb, AtPixelOffset, pastTheEnd),       ConversionError},
        {"run-length data cut mid-run",     first(rle, rle.size() - 7),                  ConversionError},
        {"run-length stretch past the end", rleWith({0, 200, 1, 2, 3}),                  ConversionError},
        {"run-length data with no end",     rleWith({3, 1, 3, 2}),                       ConversionError},
        // Run-length pictures are small whatever size they declare: the pixel count is bounded by itself.
        {"1024 x 1024 pixels and a row",    with32(with32(rle, AtWidth, 1024), AtHeight, 1025), ConversionError},
        {"eight million pixels in 90 bytes", eightMillionPixels(),                         ConversionError},
    };
}

// A short 16-bit mono tone, a sound every player hears.
inline std::vector<uint8_t> goodWave()
{
    return waveFile(1, 1, 22050, 16, 2, {}, sawtooth(4410));
}

struct NamedWave {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Waves of every coding the mixer decodes: plain samples of every width, floats, the two companded
// codings and the two ADPCM ones, each with what its decoder reads.
inline std::vector<NamedWave> waveCodings()
{
    std::vector<uint8_t> msExtra;
    auto le16 = [](std::vector<uint8_t>& b, int v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    le16(msExtra, 500);  // samples per 256-byte mono block
    le16(msExtra, 7);
    const int coefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    for (const auto& c : coefficients) {
        le16(msExtra, c[0]);
        le16(msExtra, c[1]);
    }
    std::vector<uint8_t> msData = sawtooth(512);
    for (size_t block = 0; block < msData.size(); block += 256) {
        msData[block] = 1;          // predictor
        msData[block + 1] = 16;     // delta
        msData[block + 2] = 0;
    }
    std::vector<uint8_t> imaExtra;
    le16(imaExtra, 505);  // samples per 256-byte mono block
    std::vector<uint8_t> imaData = sawtooth(512);
    for (size_t block = 0; block < imaData.size(); block += 256) {
        imaData[block + 2] = 10;    // step index
        imaData[block + 3] = 0;
    }
    std::vector<uint8_t> extensible;
    le16(extensible, 16);           // valid bits
    extensible.insert(extensible.end(), {4, 0, 0, 0});  // channel mask: front centre
    const uint8_t pcmGuid[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    extensible.insert(extensible.end(), pcmGuid, pcmGuid + 16);
    return {
        {"8-bit mono",        waveFile(1, 1, 11025, 8, 1, {}, sawtooth(1000))},
        {"16-bit stereo",     waveFile(1, 2, 44100, 16, 4, {}, sawtooth(4000))},
        {"24-bit mono",       waveFile(1, 1, 22050, 24, 3, {}, sawtooth(3000))},
        {"32-bit stereo",     waveFile(1, 2, 8000, 32, 8, {}, sawtooth(4000))},
        {"float mono",        waveFile(3, 1, 22050, 32, 4, {}, sawtooth(4000))},
        {"a-law mono",        waveFile(6, 1, 8000, 8, 1, {}, sawtooth(1000))},
        {"mu-law mono",       waveFile(7, 1, 8000, 8, 1, {}, sawtooth(1000))},
        {"MS ADPCM mono",     waveFile(2, 1, 22050, 4, 256, msExtra, msData)},
        {"IMA ADPCM mono",    waveFile(0x11, 1, 22050, 4, 256, imaExtra, imaData)},
        {"extensible 16-bit", waveFile(0xFFFE, 1, 22050, 16, 2, extensible, sawtooth(2000))},
    };
}

// Waves that must stay silent without stopping the game: broken headers and files that are no wave.
inline std::vector<NamedWave> badWaves()
{
    const std::vector<uint8_t> good = goodWave();
    auto first = [](const std::vector<uint8_t>& b, size_t n) { return std::vector<uint8_t>(b.begin(), b.begin() + n); };
    auto with32 = [](std::vector<uint8_t> b, size_t at, uint32_t v) { put32At(b, at, v); return b; };
    auto with16 = [](std::vector<uint8_t> b, size_t at, uint32_t v) { put16At(b, at, v); return b; };
    // Offsets of the plain wave's fields.
    constexpr size_t AtFmtSize = 16, AtFormat = 20, AtChannels = 22, AtRate = 24, AtBlockAlign = 32, AtBitsPer = 34;
    return {
        {"empty file",                {}},
        {"cut in the header",         first(good, 30)},
        {"header only",               first(good, 44)},
        {"a bitmap",                  encodeBmp(hostilePicture(), BmpVariant::Rgb24)},
        {"a text file",               std::vector<uint8_t>(300, 'w')},
        {"RIFF of another kind",      with32(good, 8, 'A' | 'V' << 8 | 'I' << 16 | ' ' << 24)},
        {"no channels",               with16(good, AtChannels, 0)},
        {"sample rate 0",             with32(good, AtRate, 0)},
        {"0 bits per sample",         with16(good, AtBitsPer, 0)},
        {"block align 0",             with16(good, AtBlockAlign, 0)},
        {"unknown coding",            with16(good, AtFormat, 0x1234)},
        {"fmt chunk past the end",    with32(good, AtFmtSize, 0x7FFFFFF0)},
        {"ADPCM with no coefficients", waveFile(2, 1, 22050, 4, 256, {0xF4, 0x01, 0, 0}, sawtooth(256))},
        {"ADPCM block past the end",  waveFile(0x11, 1, 22050, 4, 0xFFFF, {0xF9, 0x01}, sawtooth(256))},
    };
}

}  // namespace hostile
