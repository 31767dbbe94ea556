// The counter line, the pause menu's level title and the intro's result line, in Roman numerals.
#include "screens/counts.h"

#include <cstdio>
#include <cstring>

#include "game/levels.h"
#include "game/records.h"
#include "game/state.h"
#include "render/font.h"
#include "render/glyphs.h"

namespace {

constexpr size_t LineMost = 256;

// Where the lines stand in the raster, and the most of its width a line takes.
constexpr int CounterX = 8, CounterY = 578;
constexpr int TitleY = 470;
constexpr int ResultY = 405;
constexpr int LineRoom = 784;

// The small lines are 0.6 of the glyphs' size, or less when they are still too long for the room.
constexpr float SmallScale = 0.6f;

// Returns `most` unless the line would then be wider than LineRoom. A width of 1568 at 0.6 gives
// 940.8, more than 784, so the scale becomes 784 / 1568 = 0.5.
float scaleToFit(size_t length, float most)
{
    const float width = static_cast<float>(textWidth(static_cast<int>(length)));
    return length == 0 || width * most <= LineRoom ? most : LineRoom / width;
}

int centred(size_t length, float scale)
{
    return centredTextX(static_cast<int>(length), scale);
}

// The level's name in the font's codes: the blanks between its words are "@".
void fontName(int level, char* out, size_t size)
{
    std::snprintf(out, size, "%s", levelName(level));
    for (char* c = out; *c; ++c)
        if (*c == ' ')
            *c = '@';
}

// Shared by drawCounterLine and counterLineRect, so that the rectangle is empty exactly when no
// line is printed. The range check also guards the per-level lookups in counterLineText.
bool counterShown()
{
    return game.showCounter && game.mainView && !game.inTitle && game.level >= 0 && game.level < LevelCount;
}

}  // namespace

size_t romanNumeral(int n, char* out, size_t size)
{
    // Falling values with the subtractive pairs among them let a greedy walk suffice: 1994 takes
    // M, CM, XC and IV, giving MCMXCIV.
    static const struct {
        int value;
        const char* letters;
    } Steps[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                 {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
    if (size == 0 || n < 0)
        return 0;
    // snprintf returns 4 even when it had to cut the word, so the comparison with size is what
    // detects a buffer under 5 bytes.
    if (n == 0)
        return std::snprintf(out, size, "none") < static_cast<int>(size) ? 4 : 0;
    size_t length = 0;
    for (const auto& step : Steps)
        for (; n >= step.value; n -= step.value) {
            const size_t more = std::strlen(step.letters);
            // Equality is refused too, which keeps one byte for the terminator.
            if (length + more >= size)
                return 0;
            std::memcpy(out + length, step.letters, more);
            length += more;
        }
    out[length] = '\0';
    return length;
}

// Checks no range itself: game.level must be a valid level index, which both callers here
// establish through counterShown.
size_t counterLineText(char* out, size_t size)
{
    char number[16], name[LevelNameLength + 1], moves[64], pushes[64], fewest[16];
    romanNumeral(game.level + 1, number, sizeof number);
    fontName(game.level, name, sizeof name);
    romanNumeral(game.moveCount, moves, sizeof moves);
    romanNumeral(game.pushCount, pushes, sizeof pushes);
    romanNumeral(LevelFewestPushes[game.level], fewest, sizeof fewest);
    const int length = std::snprintf(out, size, "level@%s@@%s@@@moves@%s@@pushes@%s@@fewest@%s", number, name, moves,
                                     pushes, fewest);
    // snprintf returns the length the whole line needs, so a line that was cut is reported as 0
    // and not by its shortened length.
    return length > 0 && static_cast<size_t>(length) < size ? static_cast<size_t>(length) : 0;
}

size_t levelTitleText(char* out, size_t size)
{
    if (game.level < 0 || game.level >= LevelCount)
        return 0;
    char number[16], name[LevelNameLength + 1];
    romanNumeral(game.level + 1, number, sizeof number);
    fontName(game.level, name, sizeof name);
    const int length = std::snprintf(out, size, "level@%s@@%s", number, name);
    return length > 0 && static_cast<size_t>(length) < size ? static_cast<size_t>(length) : 0;
}

size_t resultLineText(char* out, size_t size)
{
    // The result belongs to the intro directly after the win: with wonLevel 4 it appears only
    // while game.level is 5.
    const int won = game.wonLevel;
    if (won < 0 || won >= LevelCount || won != game.level - 1)
        return 0;
    char pushes[64], moves[64], fewest[16], bestPushes[64], bestMoves[64];
    romanNumeral(game.won.pushes, pushes, sizeof pushes);
    romanNumeral(game.won.moves, moves, sizeof moves);
    romanNumeral(LevelFewestPushes[won], fewest, sizeof fewest);
    int length;
    // A win that set the record is itself the best, so its numbers are not printed a second time.
    if (game.wonRecord) {
        length = std::snprintf(out, size, "pushes@%s@@moves@%s@@fewest@%s@@@new@best~", pushes, moves, fewest);
    } else {
        romanNumeral(game.records[won].pushes, bestPushes, sizeof bestPushes);
        romanNumeral(game.records[won].moves, bestMoves, sizeof bestMoves);
        // The doubled backslash is a single character, the font's code for a slash, and parts the
        // best pushes from the best moves.
        length = std::snprintf(out, size, "pushes@%s@@moves@%s@@fewest@%s@@@best@%s\\%s", pushes, moves, fewest,
                               bestPushes, bestMoves);
    }
    return length > 0 && static_cast<size_t>(length) < size ? static_cast<size_t>(length) : 0;
}

void drawCounterLine()
{
    if (!counterShown())
        return;
    char line[LineMost];
    const size_t length = counterLineText(line, sizeof line);
    printScaledText(scaleToFit(length, SmallScale), CounterX, CounterY, "%s", line);
}

// Rebuilds the line with the same text, place and scale as drawCounterLine; a change to one must
// be made in the other, or the exit signs avoid the wrong area.
WindowRect counterLineRect()
{
    if (!counterShown())
        return WindowRect{0, 0, 0, 0};
    char line[LineMost];
    const size_t length = counterLineText(line, sizeof line);
    return textWindowRect(CounterX, CounterY, static_cast<int>(length), scaleToFit(length, SmallScale));
}

void drawLevelTitle()
{
    char line[LineMost];
    const size_t length = levelTitleText(line, sizeof line);
    // Printed at full size without scaleToFit, and levelTitleRect measures it the same way.
    if (length > 0)
        printText(centred(length, 1.0f), TitleY, "%s", line);
}

WindowRect levelTitleRect()
{
    char line[LineMost];
    const size_t length = levelTitleText(line, sizeof line);
    return textWindowRect(centred(length, 1.0f), TitleY, static_cast<int>(length));
}

void drawResultLine()
{
    char line[LineMost];
    const size_t length = resultLineText(line, sizeof line);
    if (length == 0)
        return;
    // The scale comes first because the centring depends on it: a line shrunk to fit starts
    // further right.
    const float scale = scaleToFit(length, SmallScale);
    printScaledText(scale, centred(length, scale), ResultY, "%s", line);
}
