// The generator's pieces: each draws one group of the game's pictures or synthesises one of its sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assets/picture.h"

// Font pictures: 8 x 8 cells of 32 pixels; the mask dark over each glyph grown by two pixels and white
// elsewhere, the colour picture black outside the glyphs. False when the font lacks a glyph we need.
bool drawFont(Picture* mask, Picture* colour, std::string* why);

// Title sphere i (0..7, texture "Kugel<i+1>"): four letters, one per menu entry, facing the viewer.
bool drawTitleSphere(int i, Picture* out, std::string* why);
// The final screen's celebratory sphere.
Picture drawFinaleSphere();

// The exit sign, added onto the floor: black is invisible.
bool drawExitSign(Picture* out, std::string* why);

// One board texture: theme 0 beach, 1 warehouse, 2 temple, 3 Egypt; role one of "bkswh"
// (floor, stone, ball, wall, hole).
Picture drawBoardTexture(int theme, char role);

// The menu icon at side x side pixels: the picture's colours and a coverage per pixel (0 clear, 1 solid),
// drawn from the beach theme's floor and ball textures.
struct Icon {
    Picture colour;
    std::vector<float> alpha;
};
Icon drawIcon(int side, const Picture& floor, const Picture& ball);
// The same icon as an SVG document for the scalable size: flat sand, the ball's panels traced as paths.
std::string drawIconSvg(const Picture& floor, const Picture& ball);

// Mono sound in -1..1 at `rate` samples per second.
struct Wave {
    int rate = 0;
    std::vector<float> samples;
};

Wave makeChooseSound();
Wave makeRadarSound();
Wave makeDragSound();
Wave makeChimeSound();
Wave makeApplause();
Wave makeMusic();

// 16-bit mono PCM WAV with a 16-byte 'fmt ' chunk. False on a write error.
bool writeWav(const std::string& path, const Wave& wave);
