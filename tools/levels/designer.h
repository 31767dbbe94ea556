// The level designer: a drawn template with free cells, filled and improved by a seeded hill climb that the
// solver judges.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A template as read from tools/levels/templates/NN.txt. Free cells in the rows:
//   '?' floor, wall, stone or hole   '*' floor or stone   '~' floor or hole   '+' floor or wall
//   '!' like '?', but never paired with its mirror image (room for an odd one out)
struct LevelTemplate {
    int level = -1;
    std::string title;
    uint64_t seed = 1;
    int iterations = 2000;
    int walls = 0;          // free cells that become walls
    int target = 5;         // the fewest pushes wished for; more than this earns nothing
    int most = 1000;        // fewest pushes above this rejects a candidate
    uint64_t budget = 300000;  // positions the solver may store per candidate
    uint64_t mapBudget = 40000;  // positions the full map may hold; bigger levels are scored on length alone
    char mirror = 0;        // 'x' left-right, 'z' top-bottom, 'p' half turn, 'd' and 'a' across the diagonal
                            // and the other diagonal (square levels): free cells change in mirrored pairs
    char prefer = 0;        // the same axes, but only a bonus per free cell that matches its mirror image
    double look = 1.0;      // the weight of that bonus
    std::vector<std::string> rows;
};

// The largest template read; the largest drawing fills far less.
constexpr size_t MaxTemplateBytes = 64 * 1024;

// Reads a template: a regular file of at most MaxTemplateBytes; anything else under the name, a pipe or a
// device included, is refused unread. False with the reason in *why.
bool readTemplate(const std::string& path, LevelTemplate* out, std::string* why);

// How a candidate plays, as the designer scores it.
struct DesignScore {
    bool valid = false;
    std::string reason;     // why it is not valid
    int pushes = -1;
    bool mapped = false;    // the whole map fitted in the budget: the counts below are known
    uint64_t positions = 0, dead = 0;
    int traps = 0, deepTraps = 0, choices = 0, detours = 0, firstChoices = 0;
    int loose = 0;          // free walls standing alone
    int matching = 0;       // free cells that match their mirror image
    double score = -1e9;
};

DesignScore scoreRows(const LevelTemplate& t, const std::vector<std::string>& rows);

// The best filling the climb finds from the template's seed, and its score.
std::vector<std::string> designLevel(const LevelTemplate& t, DesignScore* score, bool verbose);

// What the refining search aims at, and how far it may go.
struct RefineGoal {
    int target = 20;          // fewest pushes wished for
    int most = 1000;          // a candidate with more fewest pushes is refused
    int traps = 10;           // traps wished for along the solution
    double trapWeight = 3.0;  // what one trap is worth against one push (a push counts 10)
    int iterations = 400;
    uint64_t seed = 1;
    // Also weighed when `decisions` is set: how far the solution keeps within the bounds of its decisions
    // (tools/levels/measures.h), and its segments up to `segments`.
    bool decisions = false;
    int segments = 0;
};

// A drawn level refined in place: one stone at a time swaps with a floor cell of the play area, and the
// swap stays when the fewest pushes (up to the target) and the traps along the solution, weighed together,
// do not fall. The drawing's walls, holes, exits and start stay, so its idea stays; only stones move. Ends at
// the goal or after the iterations; the rows it ends with, their fewest pushes and traps in *pushes, *traps.
std::vector<std::string> refineLevel(const LevelTemplate& t, const RefineGoal& goal, int* pushes, int* traps,
                                     bool verbose);

// The level's rows held to its fixed shape by the level table's own check (levelShapeFault of game/levels.h);
// false with the reason.
bool rowsFitShape(int level, const std::vector<std::string>& rows, std::string* why);
