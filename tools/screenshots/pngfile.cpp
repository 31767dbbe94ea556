// PNG files of pictures, through libpng.
#include "tools/screenshots/shots.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

// Encodes a picture as an 8-bit RGB PNG through libpng: the header, the rows from the top, then
// the end, in the order libpng needs.
bool writePng(const char* path, const Picture& picture, std::string* why)
{
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        *why = std::string("cannot write ") + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by longjmp, so a failure in the png_ calls below returns here with a
    // nonzero value and takes this same cleanup.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        *why = std::string("libpng failed on ") + path;
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, picture.rgb.data() + static_cast<size_t>(y) * picture.width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only here, so a full disk can first show in fclose.
    const bool closed = std::fclose(f) == 0;
    if (!closed)
        *why = std::string("cannot finish ") + path;
    return closed;
}
