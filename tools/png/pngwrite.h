// Writing 8-bit RGB or RGBA pixels to a PNG file, for the tools.
#pragma once

#include <cstdint>
#include <string>

enum class RowOrder {
    TopFirst,     // as pictures are drawn
    BottomFirst,  // as GL reads the frame back
};

// Writes width x height pixels of `channels` bytes each (3: RGB, 4: RGBA), rows packed without padding.
// False, with the reason in *why, when the file cannot be written.
bool writePngFile(const char* path, int width, int height, int channels, const uint8_t* pixels, RowOrder order,
                  std::string* why);
