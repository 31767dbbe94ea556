// The PNG writer, through libpng.
#include "tools/png/pngwrite.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

// Checks the request, opens the file, then hands libpng one row at a time. A libpng error jumps
// back to the setjmp test, whose branch frees the structures and closes the file. *why is written
// only when the result is false.
bool writePngFile(const char* path, int width, int height, int channels, const uint8_t* pixels, RowOrder order,
                  std::string* why)
{
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) {
        *why = std::string("no picture to write to ") + path;
        return false;
    }
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        *why = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The null tests come first because png_jmpbuf needs a live png.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        *why = std::string("libpng failed on ") + path;
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
    for (int y = 0; y < height; ++y) {
        // With BottomFirst and height 3, y = 0, 1, 2 reads source rows 2, 1, 0.
        const int source = order == RowOrder::TopFirst ? y : height - 1 - y;
        png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(source) * rowBytes));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may be written only now, so a full disk can first show here.
    if (std::fclose(f) != 0) {
        *why = std::string("cannot finish ") + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
