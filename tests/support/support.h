// Test helpers: a real GL context in a hidden window, and pixels read back from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Opens a hidden window of the given client size with a current GL context (Mesa under Xvfb).
// Returns false, with the reason in *why, when no display or context is available.
bool openTestWindow(int width, int height, std::string* why = nullptr);
void closeTestWindow();

// Swaps the test window's buffers.
void swapTestWindow();

// Reads back the colour of one pixel of the back buffer, (0, 0) at the bottom left.
struct Rgb { uint8_t r, g, b; };
Rgb readPixel(int x, int y);

// The whole back buffer of the given size, row by row from the bottom, three bytes a pixel.
std::vector<uint8_t> readFrame(int width, int height);
