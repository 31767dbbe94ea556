// Writing a captured picture to a PNG file with libpng.
#include "pngfile.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

// Builds a table of row pointers that turns the bottom-up picture over, then lets libpng write the
// whole image from it. Each failure closes the file and prints its reason to stderr, and libpng's
// own errors arrive through the setjmp branch.
bool writePng(const char* file, int width, int height, const uint8_t* bottomUpRgb)
{
    FILE* out = std::fopen(file, "wb");
    if (!out) {
        std::fprintf(stderr, "ERROR: cannot write %s: %s\n", file, std::strerror(errno));
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(out);
        std::fprintf(stderr, "ERROR: cannot write %s: out of memory\n", file);
        return false;
    }
    // PNG stores the top row first; GL hands the bottom row first.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    // Only pointers are turned over, no pixels copied: with height 3, rows[0] points at source row
    // 2.
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] =
            const_cast<png_bytep>(bottomUpRgb + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 3);

    // The vector is built before this point, so a longjmp from libpng skips no destructor and the
    // early return still frees it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        std::fprintf(stderr, "ERROR: cannot write %s\n", file);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what is still buffered, so its result counts as part of the write.
    if (std::fclose(out) != 0) {
        std::fprintf(stderr, "ERROR: cannot write %s: %s\n", file, std::strerror(errno));
        return false;
    }
    return true;
}
