// The screenshot tool's pieces: pictures, PNG and X window dump files, and the screens it can stage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/png/pngwrite.h"

// Rows top to bottom, three bytes per pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// False, with the reason in *why, when the file cannot be written.
inline bool writePng(const char* path, const Picture& picture, std::string* why)
{
    return writePngFile(path, picture.width, picture.height, 3, picture.rgb.data(), RowOrder::TopFirst, why);
}

// Reads a ZPixmap dump written by xwd (true colour, 8 to 32 bits per pixel). False, with the reason in
// *why, for anything else or a damaged file.
bool readXwd(const char* path, Picture* picture, std::string* why);

// Puts the game into the named screen (see the usage text) with every delay long past.
// False, with the reason in *why, for a name it does not know.
bool stageScreen(const std::string& name, std::string* why);

// The names of every screen worth looking at, for "all".
std::vector<std::string> everyScreen();
