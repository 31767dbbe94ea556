// Staging a screen: the fields of the state record that select each screen, set the way the game sets them.
#include "tools/stage/stage.h"

#include "game/help.h"
#include "game/levels.h"
#include "game/orientation.h"
#include "game/records.h"
#include "game/rules.h"
#include "game/request.h"
#include "game/solver.h"
#include "game/state.h"
#include "platform/clock.h"
#include "render/light.h"
#include "screens/intro.h"
#include "screens/pause.h"
#include "screens/title.h"

namespace {

// Puts the game into a chosen screen by writing its global state directly. Each staging starts
// from a fresh record with full light, then the switch sets the fields for one screen, so nothing
// set in the record by an earlier staging remains.
constexpr float LongAgo = 100000.0f;  // ms before now: every delay and every turn has run out

void openPage(const ScreenStage& stage, int entry)
{
    game.menuIndex = entry;
    game.carouselAngle = stage.carouselAtFirstEntry ? 0.0f : 90.0f * static_cast<float>(entry);
    openTitlePage();
}

void enterLevel(const ScreenStage& stage)
{
    // loadLevel takes no argument, so the level must be in the record before the call.
    game.level = stage.level;
    loadLevel();
    game.inTitle = false;
    game.viewTilt = stage.tilt;
}

// Plays the stage's moves on the board by the game's own rules of a request and a push, the ball rolled as it
// rolls, and 'b' the back of the last push; false at the first one that does not do what its letter says.
bool playMoves(const char* moves)
{
    for (const char* m = moves; *m != '\0'; ++m) {
        if (*m == 'b') {
            if (!game.undoValid)
                return false;
            undoLastPush();
            continue;
        }
        const char lower = static_cast<char>(*m | 0x20);
        const int dx = lower == 'l' ? -1 : lower == 'r' ? 1 : 0;
        const int dz = lower == 'u' ? -1 : lower == 'd' ? 1 : 0;
        if (dx == 0 && dz == 0)
            return false;
        const bool push = *m != lower;
        const RequestResult r = classifyRequest(game.grid, game.cellX, game.cellZ, dx, dz);
        if (r == RequestResult::Blocked || (r != RequestResult::Roll) != push)
            return false;
        if (push) {
            game.undoCellX = game.cellX;
            game.undoCellZ = game.cellZ;
            game.undoDX = dx;
            game.undoDZ = dz;
            game.undoLanding = pushStone(game.grid, game.cellX, game.cellZ, dx, dz);
            game.undoValid = true;
        }
        rollOrientation(dx, dz);
        game.cellX = static_cast<uint32_t>(static_cast<int>(game.cellX) + dx);
        game.cellZ = static_cast<uint32_t>(static_cast<int>(game.cellZ) + dz);
        game.ballX = static_cast<float>(game.cellX);
        game.ballZ = static_cast<float>(game.cellZ);
    }
    return true;
}

// What the help would show once its answers are in: the warning on a lost board, the hint's mark if asked.
void judgeStagedBoard(bool hint)
{
    SolverArena* arena = makeSolverArena(HelpArenaBytes);
    Board level;
    std::copy(game.grid, game.grid + BoardSize * BoardSize, level.grid);
    level.cols = static_cast<int32_t>(game.cols);
    level.rows = static_cast<int32_t>(game.rows);
    level.startX = static_cast<int32_t>(game.cellX);
    level.startZ = static_cast<int32_t>(game.cellZ);
    const NextPush next = findNextPush(arena, level, level.grid, level.startX, level.startZ, SolveLimits());
    freeSolverArena(arena);
    showHelpAnswer(next, hint);
    noteHelpBoardSeen();
}

}  // namespace

bool stageScreen(const ScreenStage& stage)
{
    bool movesPlayed = true;
    game = GameState{};
    loadLevel();
    setLightDiffuse(lightFull);
    game.actionTime = clockNow() - LongAgo;

    switch (stage.screen) {
    case Screen::Carousel:
        game.menuIndex = stage.entry;
        game.carouselAngle = 90.0f * static_cast<float>(stage.entry);
        break;
    case Screen::Help:
        openPage(stage, TitleHelp);
        break;
    case Screen::Credits:
        openPage(stage, TitleCredits);
        break;
    case Screen::Password:
        openPage(stage, TitlePassword);
        for (int k = 0; k < 5; ++k)
            game.letters[k] = stage.letters[k];
        game.letterCursor = stage.letterCursor;
        break;
    case Screen::Playing:
        enterLevel(stage);
        game.showCounter = stage.counter;
        movesPlayed = playMoves(stage.moves);
        if (stage.moves[0] != '\0' || stage.hint)
            judgeStagedBoard(stage.hint);
        break;
    case Screen::Paused:
        enterLevel(stage);
        openPauseMenu();
        game.menuIndex = stage.entry;
        break;
    case Screen::Intro:
        game.inTitle = false;
        game.showIntro = true;
        if (stage.wonPushes >= 0 && stage.level > 0) {
            game.level = stage.level - 1;
            game.records[game.level] = LevelRecord{stage.bestPushes, stage.bestMoves};
            game.pushCount = stage.wonPushes;
            game.moveCount = stage.wonMoves;
            recordWin();
        }
        game.level = stage.level;
        enterIntro();
        break;
    case Screen::Final:
        game.inTitle = false;
        game.showIntro = true;
        game.level = LevelCount;
        break;
    }
    return movesPlayed;
}
