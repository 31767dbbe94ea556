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

namespace {

// The text of a printf-style format in the font's codes, into buffer: its length. Text past 255 bytes is cut
// off; a formatting error gives no text.
int formatText(char (&buffer)[TextBufferSize], const char* format, va_list args)
{
    int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (length < 0)
        length = 0;
    if (length > TextBufferSize - 1)
        length = TextBufferSize - 1;
    // Bytes 128 to 255 would reach below fontBase, into lists that are not glyphs: they draw cell
    // b mod 64 like every other byte.
    for (int i = 0; i < length; ++i)
        buffer[i] = static_cast<char>(buffer[i] & 0x7F);
    return length;
}

// Formats and draws one text: unscaled from the text cache when it holds the line, otherwise glyph by glyph;
// scaled always batched, about (x, y), and never cached.
void printFormatted(bool scaled, float scale, int x, int y, const char* format, va_list args)
{
    if (!format)
        return;
    char textBuffer[TextBufferSize];
    const int length = formatText(textBuffer, format, args);
    if (scaled)
        drawText(x, y, textBuffer, length, true, scale);
    else if (!drawCachedText(x, y, textBuffer, length))
        drawText(x, y, textBuffer, length, false);
}

}  // namespace

void printText(int x, int y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    printFormatted(false, 1.0f, x, y, format, args);
    va_end(args);
}

void printLines(const TextLine* lines, int count)
{
    for (int i = 0; i < count; ++i)
        printText(lines[i].x, lines[i].y, "%s", lines[i].text);
}

void printScaledText(float scale, int x, int y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    printFormatted(true, scale, x, y, format, args);
    va_end(args);
}
