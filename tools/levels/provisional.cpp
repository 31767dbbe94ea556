// Stand-in layouts: every level with its fixed shape and counts, a plain floor route from start to exit,
// stones and holes off that route. Writes game/level_rows.inc to stdout. Levels 0, 1 and 4 are the given ones.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/levels.h"

namespace {

uint64_t rngState = 0;

// splitmix64: the same layouts on every machine.
uint64_t nextRandom()
{
    uint64_t z = (rngState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int randomBelow(int n)
{
    return static_cast<int>(nextRandom() % static_cast<uint64_t>(n));
}

const char* const Level0[] = {
    " #####",
    " #...#",
    "##.#.#",
    "#.o.o#",
    "#@#..#",
    "###E##",
};
const char* const Level1[] = {
    "#####",
    "#.@.#",
    "#ooo#",
    "#...#",
    "##E##",
};
const char* const Level4[] = {
    "########",
    "#.o....#",
    "Eo__o..#",
    "#.o__o@#",
    "#..oo..#",
    "########",
};

struct Drawing {
    int cols, rows;
    std::vector<std::string> row;
    char& at(int x, int z) { return row[z][x]; }
};

// Carves an L-shaped floor route inside the walls from (x0, z0) to (x1, z1), reserving its cells.
void carveRoute(Drawing& d, std::vector<bool>& reserved, int x0, int z0, int x1, int z1)
{
    int x = x0, z = z0;
    for (;;) {
        d.at(x, z) = d.at(x, z) == '@' ? '@' : '.';
        reserved[z * d.cols + x] = true;
        if (x != x1)
            x += x1 > x ? 1 : -1;
        else if (z != z1)
            z += z1 > z ? 1 : -1;
        else
            break;
    }
}

Drawing provisionalLevel(int level)
{
    const LevelShape& s = LevelShapes[level];
    rngState = 0x4D69727661ull + static_cast<uint64_t>(level) * 7919u;
    Drawing d{s.cols, s.rows, std::vector<std::string>(s.rows, std::string(s.cols, '#'))};
    std::vector<bool> reserved(s.cols * s.rows, false);
    d.at(s.startX, s.startZ) = '@';
    reserved[s.startZ * s.cols + s.startX] = true;

    // The open run on the left edge, with floor beside it joined to the route.
    for (int z = s.openFrom; s.openFrom >= 0 && z <= s.openTo; ++z) {
        d.at(0, z) = '.';
        reserved[z * s.cols] = true;
        carveRoute(d, reserved, 1, z, s.startX, s.startZ);
    }

    // Exits on the right or bottom edge, away from the corners, each with its route.
    for (int e = 0; e < s.exits; ++e) {
        int x, z, ix, iz;
        do {
            if (randomBelow(2) == 0) {
                x = s.cols - 1; z = 1 + randomBelow(s.rows - 2); ix = x - 1; iz = z;
            } else {
                z = s.rows - 1; x = 1 + randomBelow(s.cols - 2); ix = x; iz = z - 1;
            }
        } while (d.at(x, z) == 'E');
        d.at(x, z) = 'E';
        reserved[z * s.cols + x] = true;
        carveRoute(d, reserved, s.startX, s.startZ, ix, iz);
    }

    // Void grows from the top-left corner along the walls, then inwards from what it already holds.
    int voids = s.voids;
    std::vector<int> order;
    for (int x = 0; x < s.cols; ++x) order.push_back(x);
    for (int z = 1; z < s.rows; ++z) order.push_back(z * s.cols + s.cols - 1);
    for (int x = s.cols - 2; x >= 0; --x) order.push_back((s.rows - 1) * s.cols + x);
    for (int z = s.rows - 2; z >= 1; --z) order.push_back(z * s.cols);
    for (int i : order) {
        if (voids == 0) break;
        if (reserved[i]) continue;
        d.row[i / s.cols][i % s.cols] = ' ';
        reserved[i] = true;
        --voids;
    }
    while (voids > 0) {
        bool grew = false;
        for (int z = 1; z < s.rows - 1 && voids > 0; ++z)
            for (int x = 1; x < s.cols - 1 && voids > 0; ++x) {
                if (reserved[z * s.cols + x]) continue;
                if (d.at(x - 1, z) == ' ' || d.at(x, z - 1) == ' ') {
                    d.at(x, z) = ' ';
                    reserved[z * s.cols + x] = true;
                    --voids;
                    grew = true;
                }
            }
        if (!grew) {
            std::fprintf(stderr, "ERROR: level %d has no room for its void\n", level);
            std::exit(1);
        }
    }

    // Holes and stones on the free inside cells, anywhere off the route; the rest is floor.
    std::vector<int> free;
    for (int z = 1; z < s.rows - 1; ++z)
        for (int x = 1; x < s.cols - 1; ++x)
            if (!reserved[z * s.cols + x])
                free.push_back(z * s.cols + x);
    if (static_cast<int>(free.size()) < s.holes + s.stones) {
        std::fprintf(stderr, "ERROR: level %d has no room for its stones and holes\n", level);
        std::exit(1);
    }
    for (size_t i = free.size(); i > 1; --i)
        std::swap(free[i - 1], free[randomBelow(static_cast<int>(i))]);
    size_t next = 0;
    for (int i = 0; i < s.holes; ++i, ++next) d.row[free[next] / s.cols][free[next] % s.cols] = '_';
    for (int i = 0; i < s.stones; ++i, ++next) d.row[free[next] / s.cols][free[next] % s.cols] = 'o';
    for (; next < free.size(); ++next) d.row[free[next] / s.cols][free[next] % s.cols] = '.';
    return d;
}

Drawing givenLevel(const char* const* rows, int count)
{
    Drawing d{static_cast<int>(std::string(rows[0]).size()), count, {}};
    for (int z = 0; z < count; ++z)
        d.row.push_back(rows[z]);
    return d;
}

}  // namespace

int main()
{
    std::printf("// The 34 levels as rows of cells; game/levels.cpp packs them into the level table.\n");
    std::printf("// '#' Wall  '.' Floor  '@' start on Floor  'o' Stone  '_' Hole  'E' Exit  ' ' Void\n");
    std::printf("// Provisional layouts (tools/levels/provisional.cpp) except levels 0, 1 and 4.\n");
    for (int level = 0; level < LevelCount; ++level) {
        Drawing d = level == 0 ? givenLevel(Level0, 6)
                  : level == 1 ? givenLevel(Level1, 5)
                  : level == 4 ? givenLevel(Level4, 6)
                  : provisionalLevel(level);
        std::printf("// %d\n{{\n", level);
        for (const std::string& r : d.row)
            std::printf("    \"%s\",\n", r.c_str());
        std::printf("}},\n");
    }
    return 0;
}
