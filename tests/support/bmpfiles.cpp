// Test helpers for bitmaps: writes BMP files of every accepted variant from one indexed picture.
#include "support/bmpfiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Overwrites four bytes already in the buffer, low byte first; at + 3 must lie inside it, since
// nothing is checked or grown here.
void set32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The default covers Rgb24, Rgb24TopDown, Rgb24V5 and Core24, so a new variant of another depth
// needs its own case.
int bitsOf(BmpVariant variant)
{
    switch (variant) {
    case BmpVariant::Rgb32:
    case BmpVariant::Bitfields32V4: return 32;
    case BmpVariant::Bitfields16:   return 16;
    case BmpVariant::Indexed8:
    case BmpVariant::Rle8:
    case BmpVariant::Core8:         return 8;
    case BmpVariant::Indexed4:
    case BmpVariant::Rle4:          return 4;
    case BmpVariant::Indexed1:      return 1;
    default:                        return 24;
    }
}

uint32_t headerSizeOf(BmpVariant variant)
{
    switch (variant) {
    case BmpVariant::Core24:
    case BmpVariant::Core8:         return 12;
    case BmpVariant::Bitfields32V4: return 108;
    case BmpVariant::Rgb24V5:       return 124;
    default:                        return 40;
    }
}

// 1 and 2 send encodeBmp to putRleRows, 3 makes it write channel masks, and 0 means plain rows.
uint32_t compressionOf(BmpVariant variant)
{
    switch (variant) {
    case BmpVariant::Rle8:          return 1;
    case BmpVariant::Rle4:          return 2;
    case BmpVariant::Bitfields16:
    case BmpVariant::Bitfields32V4: return 3;
    default:                        return 0;
    }
}

// One stored row of an uncompressed picture, padded to four bytes.
void putRow(std::vector<uint8_t>& out, const TestPicture& p, int y, int bits)
{
    // Padding counts from the row's own start, because the pixel data may begin at an offset that
    // is no multiple of four, such as 54.
    const size_t start = out.size();
    uint32_t acc = 0;
    int accBits = 0;
    for (int x = 0; x < p.width; ++x) {
        const uint8_t i = p.index[static_cast<size_t>(y) * p.width + x];
        const uint32_t rgb = p.palette[i];
        const uint8_t r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        if (bits == 24) {
            out.insert(out.end(), {b, g, r});
        } else if (bits == 32) {
            out.insert(out.end(), {b, g, r, 0});
        } else if (bits == 16) {
            // Keeps the top 5, 6 and 5 bits: 0xFF8000 gives 31, 32 and 0, packed as 0xFC00.
            put16(out, static_cast<uint32_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)));
        } else {
            // The leftmost pixel ends up in the highest bits. At 4 bits, indexes 1, 2, 3 give 0x12
            // and, from the flush after the loop, 0x30. An index too large for the depth would
            // spill into its neighbour's bits.
            acc = (acc << bits) | i;
            accBits += bits;
            if (accBits == 8) {
                out.push_back(static_cast<uint8_t>(acc));
                acc = 0;
                accBits = 0;
            }
        }
    }
    if (accBits > 0)
        out.push_back(static_cast<uint8_t>(acc << (8 - accBits)));
    while ((out.size() - start) % 4 != 0)
        out.push_back(0);
}

// Even rows as runs of equal pixels, odd rows as one absolute stretch (when at least three pixels long).
void putRleRows(std::vector<uint8_t>& out, const TestPicture& p, int bits)
{
    for (int y = 0; y < p.height; ++y) {
        const uint8_t* row = &p.index[static_cast<size_t>(y) * p.width];
        // After a zero byte, the values 0, 1 and 2 are escape codes, so an absolute stretch needs
        // at least three pixels; its count is one byte, so wider rows than 255 fall back to runs.
        if (y % 2 == 1 && p.width >= 3 && p.width <= 255) {
            out.push_back(0);
            out.push_back(static_cast<uint8_t>(p.width));
            size_t bytes = 0;
            for (int x = 0; x < p.width; x += (bits == 8 ? 1 : 2)) {
                if (bits == 8)
                    out.push_back(row[x]);
                else
                    out.push_back(static_cast<uint8_t>(row[x] << 4 | (x + 1 < p.width ? row[x + 1] : 0)));
                ++bytes;
            }
            // Absolute stretches are padded to an even length: five 4-bit pixels take three bytes
            // and one zero.
            if (bytes % 2)
                out.push_back(0);
        } else {
            for (int x = 0; x < p.width;) {
                int run = 1;
                while (x + run < p.width && row[x + run] == row[x] && run < 255)
                    ++run;
                out.push_back(static_cast<uint8_t>(run));
                // A 4-bit run alternates between the two halves of the byte, so both hold the
                // index: five pixels of index 3 become 05 33.
                out.push_back(bits == 8 ? row[x] : static_cast<uint8_t>(row[x] << 4 | row[x]));
                x += run;
            }
        }
        out.insert(out.end(), {0, 0});  // end of line
    }
    out.insert(out.end(), {0, 1});  // end of bitmap
}

}  // namespace

// Keeps the order of the index array and writes red first, whereas the file stores blue first.
std::vector<uint8_t> expectedRows(const TestPicture& picture)
{
    std::vector<uint8_t> rows;
    for (uint8_t i : picture.index) {
        const uint32_t rgb = picture.palette[i];
        rows.insert(rows.end(), {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                 static_cast<uint8_t>(rgb)});
    }
    return rows;
}

// Every index is 0 and the palette has one entry, so the picture fits any depth.
TestPicture solidPicture(int width, int height, uint32_t rgb)
{
    return TestPicture{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, 0), {rgb}};
}

std::vector<uint8_t> encodeBmp(const TestPicture& p, BmpVariant variant)
{
    const int bits = bitsOf(variant);
    const uint32_t headerSize = headerSizeOf(variant);
    const uint32_t compression = compressionOf(variant);
    const bool core = headerSize == 12;

    std::vector<uint8_t> out;
    out.insert(out.end(), {'B', 'M'});
    put32(out, 0);  // file size, set below
    put32(out, 0);
    put32(out, 0);  // pixel offset, set below

    put32(out, headerSize);
    if (core) {
        put16(out, static_cast<uint32_t>(p.width));
        put16(out, static_cast<uint32_t>(p.height));
        put16(out, 1);
        put16(out, static_cast<uint32_t>(bits));
    } else {
        put32(out, static_cast<uint32_t>(p.width));
        // A negative height marks rows stored top first; the cast keeps its two's complement bits,
        // so -2 is written as 0xFFFFFFFE.
        put32(out, static_cast<uint32_t>(variant == BmpVariant::Rgb24TopDown ? -p.height : p.height));
        put16(out, 1);
        put16(out, static_cast<uint32_t>(bits));
        put32(out, compression);
        put32(out, 0);  // image size: may be 0 for BI_RGB; set below for the compressed ones
        put32(out, 2835);
        put32(out, 2835);
        // Must equal the number of palette entries written further down, or a reader would look
        // for the colours in the wrong extent.
        put32(out, bits <= 8 ? static_cast<uint32_t>(p.palette.size()) : 0);
        put32(out, 0);
        const uint32_t masks16[3] = {0xF800, 0x07E0, 0x001F};
        const uint32_t masks32[3] = {0xFF0000, 0x00FF00, 0x0000FF};
        // Longer headers hold the masks inside, with zeros filling up to headerSize. With the
        // 40-byte header they follow it as 12 extra bytes, so 16-bit pixels start at 66.
        if (headerSize > 40) {
            for (uint32_t m : (bits == 16 ? masks16 : masks32))
                put32(out, compression == 3 ? m : 0);
            put32(out, 0);           // alpha mask
            put32(out, 0x73524742);  // colour space "sRGB"
            while (out.size() < 14 + headerSize)
                out.push_back(0);
        } else if (compression == 3) {
            for (uint32_t m : (bits == 16 ? masks16 : masks32))
                put32(out, m);
        }
    }
    if (bits <= 8) {
        // The 12-byte header has no colour count: its palette always holds every colour of the depth.
        std::vector<uint32_t> palette = p.palette;
        // For Core8 this gives 256 entries of three bytes, so the pixels start at 14 + 12 + 768 =
        // 794.
        if (core)
            palette.resize(size_t{1} << bits, 0);
        for (uint32_t rgb : palette) {
            out.insert(out.end(), {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8),
                                   static_cast<uint8_t>(rgb >> 16)});
            if (!core)
                out.push_back(0);
        }
    }
    const size_t pixelOffset = out.size();
    set32(out, 10, static_cast<uint32_t>(pixelOffset));

    if (compression == 1 || compression == 2) {
        putRleRows(out, p, bits);
        // The image size field sits 20 bytes into the info header, after the 14-byte file header.
        // Both RLE variants use the 40-byte header, which has this field; the 12-byte one does
        // not.
        set32(out, 34, static_cast<uint32_t>(out.size() - pixelOffset));
    } else if (variant == BmpVariant::Rgb24TopDown) {
        // Row 0 of the picture is the bottom one, so storing the top first means walking
        // backwards.
        for (int y = p.height - 1; y >= 0; --y)
            putRow(out, p, y, bits);
    } else {
        for (int y = 0; y < p.height; ++y)
            putRow(out, p, y, bits);
    }
    set32(out, 2, static_cast<uint32_t>(out.size()));
    return out;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + path);
    const size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Closed before the length check, so the handle is released when a short write throws.
    std::fclose(f);
    if (written != bytes.size())
        throw std::runtime_error("short write to " + path);
}

void placeNotAFile(const std::string& path, NotAFile kind)
{
    std::error_code ignored;
    // Making a pipe, link or folder fails if the name is taken. An error here can be ignored
    // because a leftover then shows up as made == false. An existing link is removed itself, not
    // its target.
    std::filesystem::remove_all(path, ignored);
    bool made = false;
    switch (kind) {
    case NotAFile::Pipe:             made = mkfifo(path.c_str(), 0600) == 0; break;
    case NotAFile::LinkToDevZero:    made = symlink("/dev/zero", path.c_str()) == 0; break;
    case NotAFile::LinkToDevUrandom: made = symlink("/dev/urandom", path.c_str()) == 0; break;
    case NotAFile::Folder:           made = mkdir(path.c_str(), 0700) == 0; break;
    }
    if (!made)
        throw std::runtime_error("cannot make " + path);
}

void writeSparseFile(const std::string& path, const std::vector<uint8_t>& bytes, uint64_t size)
{
    writeFile(path, bytes);
    // The added range reads as zeros; a size below bytes.size() would cut the file instead.
    if (truncate(path.c_str(), static_cast<off_t>(size)) != 0)
        throw std::runtime_error("cannot grow " + path);
}

std::string makeScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "mirvalde-test-XXXXXX").string();
    // mkdtemp replaces the X's in place and creates the folder, so pattern then holds the real
    // path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch folder");
    return pattern;
}

void removeScratchFolder(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

bool enterScratchDataFolder(ScratchDataFolder* scratch)
{
    std::error_code failed;
    scratch->start = std::filesystem::current_path(failed).string();
    if (failed)
        return false;
    scratch->path = makeScratchFolder();
    std::filesystem::current_path(scratch->path, failed);
    // Going in comes first, since "Data" is relative to the working folder.
    return !failed && std::filesystem::create_directory("Data", failed) && !failed;
}

bool leaveScratchDataFolder(const ScratchDataFolder& scratch)
{
    std::error_code failed;
    // Leaves the folder before deleting it. The removal has its own error code, so the result
    // tells only of the way back.
    std::filesystem::current_path(scratch.start, failed);
    removeScratchFolder(scratch.path);
    return !failed;
}

namespace {
std::string savedDisplay, savedWaylandDisplay;
bool displayHidden = false;
}  // namespace

void hideDisplay()
{
    // A second call would find the variables already unset and overwrite the saved values with
    // empty strings.
    if (displayHidden)
        return;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Copied into strings, as the pointers from getenv may not outlive unsetenv. An unset variable
    // is saved as empty, and restoreDisplay leaves it unset.
    savedDisplay = x ? x : "";
    savedWaylandDisplay = wayland ? wayland : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    displayHidden = true;
}

void restoreDisplay()
{
    if (!displayHidden)
        return;
    if (!savedDisplay.empty())
        setenv("DISPLAY", savedDisplay.c_str(), 1);
    if (!savedWaylandDisplay.empty())
        setenv("WAYLAND_DISPLAY", savedWaylandDisplay.c_str(), 1);
    displayHidden = false;
}
