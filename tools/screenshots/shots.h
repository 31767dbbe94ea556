// The screenshot tool's pieces: pictures, PNG and X window dump files, the screens by name, the board review.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/png/pngwrite.h"
#include "tools/stage/stage.h"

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

// The back buffer's pixels of the current window, width x height from the bottom-left corner, as a picture.
Picture readFrame(int width, int height);

// Reads a ZPixmap dump written by xwd (true colour, 8 to 32 bits per pixel). False, with the reason in
// *why, for anything else or a damaged file.
bool readXwd(const char* path, Picture* picture, std::string* why);

// The screen a name stands for (see the usage text). False, with the reason in *why, for a name it does not know.
bool screenNamed(const std::string& name, ScreenStage* stage, std::string* why);

// The names of every screen worth looking at, for "all".
std::vector<std::string> everyScreen();

// The board review's commands (--level, --all, --screen ...): pictures of the boards and screens in a hidden
// window of any size. Returns the exit status.
int runReview(int argc, char** argv);

// The proof that the faces the board leaves out showed nowhere but where they are marked (faces.cpp), over
// every board and screen at both sizes; the pictures with the most changes go onto DIR/hidden_faces_sheet.png.
// Needs the game's window. Returns 0 when the rule holds, 1 when it does not, 2 when it could not run.
int runFaceProof(const std::string& dir);
