// The text printer: a printf-style text turned into the font's codes, drawn from its compiled line or glyph by glyph.
#include "render/font.h"

#include <cstdarg>
#include <cstdio>

#include "render/glyphs.h"
#include "render/textcache.h"

namespace {

constexpr int TextBufferSize = 256;

}  // namespace

void fitTextToWindow(int width, int height)
{
    setTextFrame(width, height);
    forgetCachedText();
}

void printText(int x, int y, const char* format, ...)
{
    if (!format)
        return;

    // Text past 255 bytes is cut off; a formatting error prints nothing.
    char textBuffer[TextBufferSize];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(textBuffer, sizeof textBuffer, format, args);
    va_end(args);
    if (length < 0)
        length = 0;
    if (length > TextBufferSize - 1)
        length = TextBufferSize - 1;
    // Bytes 128 to 255 would reach below fontBase, into lists that are not glyphs: they draw cell
    // b mod 64 like every other byte.
    for (int i = 0; i < length; ++i)
        textBuffer[i] = static_cast<char>(textBuffer[i] & 0x7F);

    if (!drawCachedText(x, y, textBuffer, length))
        drawText(x, y, textBuffer, length, false);
}
