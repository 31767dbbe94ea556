// The bitmap reader: Windows BMP files decoded to 24-bit RGB rows.
#pragma once

#include <cstddef>
#include <cstdint>

// One decoded picture: rows bottom first, pixels red, green, blue, rows tightly packed (3 x width bytes).
struct RgbImage {
    int32_t width;
    int32_t height;
    uint8_t* pixels;
};

// Reads a BMP file. On failure shows one "Error" message box and returns null. Only a regular file of at
// most 80 MiB is read: a pipe, a device or a larger file is one that cannot be opened.
// The caller releases the result with freeRgbImage.
RgbImage* readBmp(const char* file);

// Decodes a BMP file already held in memory (size bytes; nothing outside them is read).
// Failures show the same messages as readBmp, naming file; the result is released with freeRgbImage.
RgbImage* decodeBmp(const uint8_t* bytes, size_t size, const char* file);

// Releases a picture from readBmp (its pixels and the record); null is allowed.
void freeRgbImage(RgbImage* image);
