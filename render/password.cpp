// A password's letters printed one glyph each, 50 units apart.
#include "render/password.h"

#include "render/font.h"
#include "render/glyphs.h"

namespace {

// Twice the font's pen step of 25, so the 32-unit glyphs stand 18 units apart instead of
// overlapping.
constexpr int LetterSpacing = 50;

}  // namespace

void printPassword(int x, int y, const int32_t* codes)
{
    for (int k = 0; k < PasswordLength; ++k)
        printText(x + LetterSpacing * k, y, "%c", codes[k]);
}

WindowRect passwordWindowRect(int x, int y)
{
    const WindowRect first = textWindowRect(x, y, 1);
    const WindowRect last = textWindowRect(x + LetterSpacing * (PasswordLength - 1), y, 1);
    // Both end letters share y and scale, so the first one's height serves the whole line.
    return {first.x, first.y, last.x + last.width - first.x, first.height};
}
