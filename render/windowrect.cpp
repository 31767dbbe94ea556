// Rectangles of the window: the scissored passes that draw an area less some holes.
#include "render/windowrect.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// Sizes the stack arrays of drawOutside: two edges per hole plus the area's two, and one span per
// hole in a band.
constexpr int MostHoles = 32;

struct Span {
    int from, to;
};

}  // namespace

bool rectsOverlap(const WindowRect& a, const WindowRect& b)
{
    // Sides that only touch do not count: x 0 with width 10 against x 10 fails at 10 < 10.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void drawOutside(const WindowRect& area, const WindowRect* holes, int count, void (*draw)())
{
    count = std::min(count, MostHoles);
    const int top = area.y + area.height, right = area.x + area.width;
    // Bands between every hole's lower and upper edge; in each band the holes that span it leave gaps.
    int edges[2 * MostHoles + 2];
    int edgeCount = 0;
    edges[edgeCount++] = area.y;
    edges[edgeCount++] = top;
    for (int i = 0; i < count; ++i) {
        // A hole reaching past the area has its edges pulled onto the border, so no band leaves
        // the area.
        edges[edgeCount++] = std::clamp(holes[i].y, area.y, top);
        edges[edgeCount++] = std::clamp(holes[i].y + holes[i].height, area.y, top);
    }
    std::sort(edges, edges + edgeCount);
    edgeCount = static_cast<int>(std::unique(edges, edges + edgeCount) - edges);

    glEnable(GL_SCISSOR_TEST);
    for (int e = 0; e + 1 < edgeCount; ++e) {
        const int low = edges[e], high = edges[e + 1];
        Span spans[MostHoles];
        int spanCount = 0;
        for (int i = 0; i < count; ++i) {
            const WindowRect& h = holes[i];
            const int from = std::max(h.x, area.x), to = std::min(h.x + h.width, right);
            // No hole edge lies inside a band, so a hole covers the band's full height or none of
            // it.
            if (h.y <= low && h.y + h.height >= high && from < to)
                spans[spanCount++] = {from, to};
        }
        std::sort(spans, spans + spanCount, [](const Span& a, const Span& b) { return a.from < b.from; });
        int x = area.x;
        // The turn after the last span closes the row: in 0 to 100 with spans 20 to 40 and 30 to
        // 60, the passes are 0 to 20 and 60 to 100.
        for (int s = 0; s <= spanCount; ++s) {
            const int gapEnd = s < spanCount ? spans[s].from : right;
            if (gapEnd > x) {
                glScissor(x, low, gapEnd - x, high - low);
                draw();
            }
            if (s < spanCount)
                x = std::max(x, spans[s].to);
        }
    }
    glDisable(GL_SCISSOR_TEST);
}
