// Pictures the generator paints into (float RGB, top row first) and their BMP and PNG writers.
#pragma once

#include <string>
#include <vector>

struct Rgb {
    float r, g, b;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }

// A colour from 0-255 components, as colours are picked in a paint program.
inline Rgb rgb8(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row 0 is the top of the picture
};

Picture makePicture(int width, int height, Rgb fill);

inline Rgb& pixelAt(Picture& p, int x, int y) { return p.pixels[static_cast<size_t>(y) * p.width + x]; }
inline Rgb pixelAt(const Picture& p, int x, int y) { return p.pixels[static_cast<size_t>(y) * p.width + x]; }

// Bilinear sample at pixel coordinates (pixel centres at +0.5); wraps around both edges.
Rgb sampleWrapped(const Picture& p, float x, float y);

// Box-filtered copy at a new size (used for the contact sheet's thumbnails).
Picture resizePicture(const Picture& p, int width, int height);

// Copies src into dst with its top-left corner at (x, y); parts outside dst are dropped.
void pastePicture(Picture& dst, const Picture& src, int x, int y);

// 24-bit BMP with the 40-byte information header, bottom-up rows padded to 4 bytes. False on a write error.
bool writeBmp(const std::string& path, const Picture& p);

// 8-bit RGB PNG through libpng. False on a write error.
bool writePng(const std::string& path, const Picture& p);
// 8-bit RGBA PNG: `alpha` holds one coverage in 0..1 per pixel, in the pixels' order. False on a write error.
bool writePngWithAlpha(const std::string& path, const Picture& p, const std::vector<float>& alpha);

// Rounds a 0..1 component to a byte, clamping what lies outside.
unsigned char toByte(float v);
