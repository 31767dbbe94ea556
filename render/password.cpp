// A password's letters printed one glyph each, 50 units apart.
#include "render/password.h"

#include "render/font.h"

namespace {

constexpr int LetterSpacing = 50;

}  // namespace

void printPassword(int x, int y, const int32_t* codes)
{
    for (int k = 0; k < PasswordLength; ++k)
        printText(x + LetterSpacing * k, y, "%c", codes[k]);
}
