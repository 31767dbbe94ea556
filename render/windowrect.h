// Rectangles of the window in pixels, and drawing that leaves some of them out.
#pragma once

// A rectangle of the window in pixels: its bottom-left pixel, its width and its height.
struct WindowRect {
    int x, y, width, height;
};

// True when the two rectangles share a pixel.
bool rectsOverlap(const WindowRect& a, const WindowRect& b);

// Calls draw() with the scissor test limiting it to `area` less the `count` rectangles of `holes` (the first
// 32 of them: any more are drawn over), as a few scissored passes, and leaves the scissor test off. Each pixel
// it lets through is drawn once and exactly as an unscissored draw() would draw it.
void drawOutside(const WindowRect& area, const WindowRect* holes, int count, void (*draw)());
