// Review pictures: the game's texts composed from the two font pictures over the backdrop's colours.
#include "tools/assets/review.h"

#include <cstring>

namespace {

// Fills a frame with a four-corner colour blend, then lays each text over it, first multiplying by
// the mask and then adding the colour. Both font pictures are read as 8 by 8 cells of 32 pixels,
// so each must measure at least 256 on a side. Text positions count upwards from the bottom while
// picture rows count downwards, and printSample converts between the two.
constexpr int RasterWidth = 800, RasterHeight = 600;

// The printer's two passes for one text at raster position (x, y), origin bottom left.
void printSample(Picture& frame, const Picture& mask, const Picture& colour, int x, int y, const char* text)
{
    const int n = static_cast<int>(std::strlen(text));
    // The whole text is masked before any colour is added. Letters advance by 25 but cells are 32
    // wide, so neighbours overlap by 7 columns, and a letter's mask would otherwise darken the
    // colour of the one before it.
    for (int pass = 0; pass < 2; ++pass) {
        const Picture& source = pass == 0 ? mask : colour;
        for (int k = 0; k < n; ++k) {
            // 'A' is 65 and selects cell 1, 'a' is 97 and selects cell 33, in column 1 of row 4.
            // The unsigned cast keeps the index from going negative.
            int cell = static_cast<unsigned char>(text[k]) % 64;
            // With y = 10 the cell covers rows 558 to 589, leaving 10 rows below it.
            int left = x + 25 * k, top = RasterHeight - (y + 32);
            for (int v = 0; v < 32; ++v)
                for (int u = 0; u < 32; ++u) {
                    int fx = left + u, fy = top + v;
                    if (fx < 0 || fy < 0 || fx >= frame.width || fy >= frame.height) continue;
                    Rgb t = pixelAt(source, (cell % 8) * 32 + u, (cell / 8) * 32 + v);
                    Rgb& f = pixelAt(frame, fx, fy);
                    f = pass == 0 ? f * t : f + t;
                    // Limits the sum before a later cell or text multiplies or adds to it.
                    f = {f.r > 1 ? 1 : f.r, f.g > 1 ? 1 : f.g, f.b > 1 ? 1 : f.b};
                }
        }
    }
}

}  // namespace

Picture drawTextSample(const Picture& mask, const Picture& colour)
{
    // The backdrop's first-frame corner colours, blended across the screen.
    const Rgb bottomLeft = {1, 0, 0.5f}, bottomRight = {0.5f, 1, 0}, topRight = {0, 1, 1}, topLeft = {1, 0.5f, 1};
    Picture frame = makePicture(RasterWidth, RasterHeight, {0, 0, 0});
    for (int y = 0; y < RasterHeight; ++y)
        for (int x = 0; x < RasterWidth; ++x) {
            float u = (x + 0.5f) / RasterWidth, v = (y + 0.5f) / RasterHeight;
            pixelAt(frame, x, y) = mix(mix(topLeft, topRight, u), mix(bottomLeft, bottomRight, u), v);
        }
    // '@' is code 64 and picks cell 0; a real space would pick cell 32 instead.
    printSample(frame, mask, colour, 220, 550, "You@made@it~");
    printSample(frame, mask, colour, 498, 565, "I");
    printSample(frame, mask, colour, 100, 490, "YOU@ARE@A@SUPERPLAYER~");
    printSample(frame, mask, colour, 630, 500, "I");
    printSample(frame, mask, colour, 5, 430, "^Fill@up@holes@to@create@bridges");
    printSample(frame, mask, colour, 80, 380, "{@use@arrows@to@select@}");
    printSample(frame, mask, colour, 5, 330, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    printSample(frame, mask, colour, 5, 290, "abcdefghijklmnopqrstuvwxyz");
    printSample(frame, mask, colour, 5, 250, "[\\]_`|?@How@to@play`");
    printSample(frame, mask, colour, 560, 250, "resume");
    printSample(frame, mask, colour, 525, 250, "^");
    // The password page: letters in their dotted box, the cursor under the first letter.
    const char letters[] = {1, 2, 3, 4, 5, 0};
    for (int k = 0; k < 5; ++k) {
        char one[2] = {letters[k], 0};
        printSample(frame, mask, colour, 250 + 50 * k, 100, one);
    }
    printSample(frame, mask, colour, 250, 66, "^");
    printSample(frame, mask, colour, 210, 130, "~~~~~~~~~~~~");
    printSample(frame, mask, colour, 210, 117, "~@@@@@@@@@@~");
    printSample(frame, mask, colour, 210, 104, "~@@@@@@@@@@~");
    printSample(frame, mask, colour, 210, 91, "~~~~~~~~~~~~");
    printSample(frame, mask, colour, 30, 10, "Press@space@to@confirm@input");
    return frame;
}
