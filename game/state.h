// The one record of all state of a running game, the board's cell codes and the light colours.
#pragma once

#include <cstdint>

enum Cell : int32_t {
    Floor = 0,  // free floor; the ball may enter
    Wall  = 1,  // blocks the ball and stones
    Stone = 2,  // a stone standing on floor; can be pushed
    Exit  = 3,  // the goal; entering it wins the level
    Hole  = 4,  // blocks the ball; a stone pushed into it fills it
    Void  = 5,  // nothing is drawn; blocks like a wall
};

// Virtual-key codes of the keys the game reads from GameState::keys.
enum VirtualKey : int {
    VkBack = 0x08,     // Backspace
    VkTab = 0x09,
    VkReturn = 0x0D,   // Enter, and the keypad's Enter
    VkEscape = 0x1B,
    VkSpace = 0x20,
    VkPageUp = 0x21,
    VkPageDown = 0x22,
    VkLeft = 0x25,
    VkUp = 0x26,
    VkRight = 0x27,
    VkDown = 0x28,
    VkA = 0x41,        // the letters A to Z follow on, 0x41 to 0x5A
    VkH = 0x48,        // the hint
    VkR = 0x52,        // restart
    VkU = 0x55,        // back
};
static_assert(VkH == VkA + ('H' - 'A') && VkR == VkA + ('R' - 'A') && VkU == VkA + ('U' - 'A'), "letters in order");

constexpr int BoardSize = 30;    // the board is BoardSize x BoardSize cells, element x * 30 + z
constexpr int LevelCount = 34;   // levels 0 to 33; level 34 means all are done

// The best win of a level: the fewest pushes, and the fewest moves (pushes included) among wins with those
// pushes. pushes < 0 while the level has none.
struct LevelRecord {
    int32_t pushes = -1;
    int32_t moves = -1;
};

struct GameState {
    // Input
    bool keys[256] = {};          // key is down, by virtual-key code; written only by shell/keys.h's enterKeyState
    bool spaceLatch = false;      // the current SPACE press has been consumed
    bool inputReady = true;       // a menu step may be taken
    float actionTime = 0.0f;      // time of the last accepted action, on the clockNow scale
    bool inputLocked = false;     // movement and tilt keys are ignored (pause menu open)

    // Screen selection
    bool inTitle = true;          // the title screen is shown
    bool mainView = true;         // title: carousel shown (false: page open); game: play runs (false: paused)
    bool showIntro = false;       // the level intro (or past the last level, the final screen) is shown
    int32_t menuIndex = 0;        // selected entry 0 to 3, shared by the carousel and the pause menu
    int32_t level = 0;            // current level 0 to 33; 34 when all are done

    // Title and password page
    float carouselAngle = 0.0f;   // degrees
    float carouselDir = 0.0f;     // +1 or -1, direction of the running turn
    float carouselFrom = 0.0f;    // carouselAngle when the running turn began
    int32_t letters[5] = {};      // dialled password letters 0 to 25
    int32_t letterCursor = 0;     // selected letter slot 0 to 4
    bool letterLatch[26] = {};    // the letter key's current press has been typed

    // Board
    int32_t grid[BoardSize * BoardSize] = {};  // cell codes, element x * 30 + z; never cleared
    uint32_t cols = 0;            // extent of the level along x
    uint32_t rows = 0;            // extent of the level along z
    int32_t themeOffset = 0;      // 0, 5, 10 or 15: selects the theme's five textures

    // Ball and move
    uint32_t cellX = 0, cellZ = 0;        // the ball's board cell
    float ballX = 0.0f, ballZ = 0.0f;     // the ball's drawn position in cell units
    float moveFromX = 0.0f, moveFromZ = 0.0f;
    int32_t moveDX = 0, moveDZ = 0;       // requested or running move direction, -1..1
    bool moving = false;
    bool pushing = false;
    float moveElapsed = 0.0f;             // milliseconds since the running move began
    float rollAngle = 0.0f;               // degrees of roll within the running move
    int32_t axisX = 0, axisY = 0, axisZ = 0;  // the ball's orientation codes, set by the loader

    // Undo of the last push
    bool undoValid = false;
    uint32_t undoCellX = 0, undoCellZ = 0;  // the ball's cell before the push
    int32_t undoDX = 0, undoDZ = 0;         // direction of the push
    int32_t undoLanding = 0;                // former code of the cell the stone landed on
    int32_t undoMoveCount = 0;              // moveCount before the push: back takes it and the rolls since off

    // Counts of the level in play, and the wins' records
    int32_t moveCount = 0;        // cells the ball has rolled since the level's start, pushes included
    int32_t pushCount = 0;        // stones pushed since the level's start
    bool showCounter = false;     // Tab: the counter line is shown over play
    bool tabLatch = false;        // the current Tab press has been taken
    int32_t wonLevel = -1;        // the level just won, whose result the next intro shows; -1: none
    LevelRecord won;              // that win's pushes and moves
    bool wonRecord = false;       // that win set a new best for its level
    LevelRecord records[LevelCount];  // each level's best win: this run's, and those kept from earlier runs

    // View and animation
    float viewTilt = 0.0f;                  // camera tilt offset, -45 to 0 degrees
    float backdropAngle = 0.0f, backdropPhase = 0.0f;  // the backdrop's drift (game/backdrop.h)

    // Help for a stuck player (game/help.h)
    bool boardLost = false;        // the board as it stands is proved lost: the warning shows, until back or restart
    bool hintLatch = false;        // H's current press has been taken
    bool backLatch = false, backspaceLatch = false, restartLatch = false;  // U's, Backspace's and R's
    bool hintAsked = false;        // H asked for the next push of the board as it stands; its mark shows once found
    bool hintQueued = false;       // H was pressed while a move ran: the hint is asked for once it has finished
    bool hintShown = false;        // the mark of the next push is drawn
    int32_t hintX = 0, hintZ = 0;  // the cell the ball must reach: it pushes from there, or it is the exit
    int32_t hintDX = 0, hintDZ = 0;  // the push's direction; both 0 when only the roll onto the exit is left
    bool noHintShown = false;      // the line saying that no hint was found within the search's bound shows
    float noHintSince = 0.0f;      // clockNow when that line came up
};

// The single instance, alive from start to exit.
extern GameState game;

// Diffuse colours of the one light: full during play and on the carousel, dim under a page or the pause menu.
constexpr float lightFull[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float lightDim[4] = {0.3f, 0.3f, 0.3f, 1.0f};
constexpr float lightPosition[4] = {0.0f, 0.0f, 0.0f, 1.0f};
