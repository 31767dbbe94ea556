// Test helpers for play: text boards, frames on the hand-set clock and the replay of move strings.
#include "support/replay.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cctype>
#include <cstring>

#include "game/levels.h"
#include "game/rules.h"
#include "game/state.h"
#include "shell/scene.h"
#include "support/support.h"

namespace {

struct Letter {
    char letter;
    int32_t code;
};

constexpr Letter Letters[] = {
    {'.', Floor},
    {'#', Wall},
    {'$', Stone},
    {'x', Exit},
    {'o', Hole},
    {' ', Void},
};

int32_t codeOf(char c)
{
    for (const Letter& l : Letters)
        if (l.letter == c)
            return l.code;
    return Floor;  // '@'
}

char letterOf(int32_t code)
{
    for (const Letter& l : Letters)
        if (l.code == code)
            return l.letter;
    return '?';
}

int keyOf(char move)
{
    switch (std::tolower(static_cast<unsigned char>(move))) {
    case 'u': return KeyUp;
    case 'd': return KeyDown;
    case 'l': return KeyLeft;
    case 'r': return KeyRight;
    default: return -1;
    }
}

bool ownQuadric = false;

}  // namespace

bool openPlayWindow(int width, int height, std::string* why)
{
    if (!openTestWindow(width, height, why))
        return false;
    useFakeClock();
    // Scene setup normally creates it; the ball is drawn with it.
    if (!quadric) {
        ownQuadric = true;
        quadric = gluNewQuadric();
        gluQuadricNormals(quadric, GLU_SMOOTH);
        gluQuadricTexture(quadric, GL_TRUE);
    }
    return true;
}

void closePlayWindow()
{
    if (ownQuadric) {
        gluDeleteQuadric(quadric);
        quadric = nullptr;
        ownQuadric = false;
    }
    closeTestWindow();
}

void putBoard(const std::vector<const char*>& rows)
{
    game = GameState{};
    game.inTitle = false;
    game.rows = static_cast<uint32_t>(rows.size());
    uint32_t z = 0;
    for (const char* row : rows) {
        const uint32_t width = static_cast<uint32_t>(std::strlen(row));
        if (width > game.cols)
            game.cols = width;
        for (uint32_t x = 0; x < width; x++) {
            game.grid[x * BoardSize + z] = codeOf(row[x]);
            if (row[x] == '@') {
                game.cellX = x;
                game.cellZ = z;
            }
        }
        z++;
    }
    game.ballX = static_cast<float>(game.cellX);
    game.ballZ = static_cast<float>(game.cellZ);
    game.axisX = -1;
    game.axisY = 2;
    game.axisZ = 3;
}

std::string boardText()
{
    std::string text;
    for (uint32_t z = 0; z < game.rows; z++) {
        if (z > 0)
            text += '|';
        for (uint32_t x = 0; x < game.cols; x++) {
            const bool ball = x == game.cellX && z == game.cellZ;
            text += ball ? '@' : letterOf(game.grid[x * BoardSize + z]);
        }
    }
    return text;
}

int stonesMinusHoles()
{
    int count = 0;
    for (uint32_t x = 0; x < game.cols; x++)
        for (uint32_t z = 0; z < game.rows; z++) {
            const int32_t code = game.grid[x * BoardSize + z];
            count += (code == Stone) - (code == Hole);
        }
    return count;
}

void startLevel(int level)
{
    game = GameState{};
    game.level = level;
    loadLevel();
    game.inTitle = false;
    game.showIntro = false;
}

void playFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    updateGame();
}

int playUntilIdle(double stepMs, int limit)
{
    int frames = 0;
    while (game.moving && frames < limit) {
        advanceFakeTime(stepMs);
        playFrame();
        frames++;
    }
    return frames;
}

ReplayResult replayMoves(const std::string& moves)
{
    ReplayResult result;
    for (size_t i = 0; i < moves.size(); i++) {
        const int move = static_cast<int>(i);
        const int key = keyOf(moves[i]);
        if (key < 0) {
            result.failedAtMove = move;
            result.error = std::string("not a move letter: '") + moves[i] + "'";
            return result;
        }
        const bool push = std::isupper(static_cast<unsigned char>(moves[i])) != 0;
        const int levelBefore = game.level;

        game.keys[key] = true;
        advanceFakeTime(17.0);
        playFrame();
        result.frames++;
        const bool started = game.moving;
        const bool pushed = game.pushing;
        if (started)
            result.frames += playUntilIdle();
        game.keys[key] = false;

        if (!started) {
            result.failedAtMove = move;
            result.error = "blocked";
            return result;
        }
        if (pushed != push) {
            result.failedAtMove = move;
            result.error = push ? "rolled where a push was written" : "pushed where a roll was written";
            return result;
        }
        if (pushed)
            result.pushes++;
        if (game.showIntro && game.level == levelBefore + 1) {
            result.won = true;
            result.wonAtMove = move;
            return result;
        }
    }
    return result;
}
