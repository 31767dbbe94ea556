// The text cache: the lines printed lately, each compiled with its position into one display list.
#include "render/textcache.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstring>

#include "render/glyphs.h"

namespace {

// The busiest screen prints 14 texts a frame; twice that keeps a page and the screen under it.
constexpr int LineCount = 32;
constexpr int LongestLine = 64;   // bytes; the screens' longest text is 32

struct CachedLine {
    bool filled;
    int x, y, length;
    char text[LongestLine];
    uint32_t lastUse;
};

CachedLine lines[LineCount];
uint32_t firstList = 0;
uint32_t useCount = 0;

bool holds(const CachedLine& line, int x, int y, const char* text, int length)
{
    return line.filled && line.x == x && line.y == y && line.length == length &&
           std::memcmp(line.text, text, static_cast<size_t>(length)) == 0;
}

int leastRecentlyUsed()
{
    int oldest = 0;
    for (int i = 0; i < LineCount; ++i) {
        if (!lines[i].filled)
            return i;
        if (lines[i].lastUse < lines[oldest].lastUse)
            oldest = i;
    }
    return oldest;
}

}  // namespace

void buildTextCache()
{
    firstList = glGenLists(LineCount);
    forgetCachedText();
}

void deleteTextCache()
{
    if (firstList)
        glDeleteLists(firstList, LineCount);
    firstList = 0;
}

void forgetCachedText()
{
    for (CachedLine& line : lines)
        line.filled = false;
}

bool drawCachedText(int x, int y, const char* text, int length)
{
    if (!firstList || length > LongestLine)
        return false;
    int slot = -1;
    for (int i = 0; i < LineCount && slot < 0; ++i)
        if (holds(lines[i], x, y, text, length))
            slot = i;
    if (slot < 0) {
        slot = leastRecentlyUsed();
        CachedLine& line = lines[slot];
        line.filled = true;
        line.x = x;
        line.y = y;
        line.length = length;
        std::memcpy(line.text, text, static_cast<size_t>(length));
        // Compiled only, then called: the line draws the same whether it is new or old.
        glNewList(firstList + static_cast<uint32_t>(slot), GL_COMPILE);
        drawText(x, y, text, length, true);
        glEndList();
    }
    lines[slot].lastUse = ++useCount;
    glCallList(firstList + static_cast<uint32_t>(slot));
    return true;
}
