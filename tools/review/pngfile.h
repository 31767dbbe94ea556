// Writing a captured picture to a PNG file.
#pragma once

#include <cstdint>

// Writes width x height RGB pixels, rows bottom-up as GL reads them, to file. False (with the reason on
// stderr) when the file cannot be written.
bool writePng(const char* file, int width, int height, const uint8_t* bottomUpRgb);
