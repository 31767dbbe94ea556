// The help on the play screen: the mark of the next push and the lines of the warning and of a hint not found.
#include "screens/help.h"

#include <cstring>

#include "game/state.h"
#include "render/font.h"
#include "render/glyphs.h"
#include "render/hint.h"

namespace {

struct HelpLine {
    int y;
    const char* text;
};

const HelpLine LostLines[] = {
    {60, "No@way@to@win@from@here"},
    {20, "U@or@Backspace@back@@R@restart"},
};
const HelpLine NoHintLine = {60, "No@hint@within@reach"};

int centredX(const char* text)
{
    return centredTextX(static_cast<int>(std::strlen(text)));
}

bool playing()
{
    return game.mainView && !game.inTitle && !game.showIntro;
}

// The lines of this frame, at most two.
int linesShown(const HelpLine** lines)
{
    if (!playing())
        return 0;
    if (game.boardLost) {
        lines[0] = &LostLines[0];
        lines[1] = &LostLines[1];
        return 2;
    }
    if (game.noHintShown) {
        lines[0] = &NoHintLine;
        return 1;
    }
    return 0;
}

}  // namespace

void drawHelpMark()
{
    if (playing() && game.hintShown)
        drawHintMark(game.hintX, game.hintZ, game.hintDX, game.hintDZ);
}

void drawHelpLines()
{
    const HelpLine* lines[2] = {};
    const int count = linesShown(lines);
    for (int i = 0; i < count; ++i)
        printText(centredX(lines[i]->text), lines[i]->y, "%s", lines[i]->text);
}

void addHelpTexts(TextsOverBoard* texts)
{
    const HelpLine* lines[2] = {};
    const int count = linesShown(lines);
    for (int i = 0; i < count && texts->count < MostTextsOverBoard; ++i)
        texts->rects[texts->count++] = textWindowRect(centredX(lines[i]->text), lines[i]->y,
                                                      static_cast<int>(std::strlen(lines[i]->text)));
}
