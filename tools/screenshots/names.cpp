// Screens by name, as the screenshot tool's commands and the end-to-end scripts write them.
#include "tools/screenshots/shots.h"

#include <cstdlib>

#include "game/levels.h"

namespace {

// A number of at most two digits from `text`, or -1.
int smallNumber(const std::string& text)
{
    // The two-character cap keeps atoi far from overflow and the result within 0 to 99. A leading
    // zero is fine, "07" gives 7, while a sign or a space fails the digit test below.
    if (text.empty() || text.size() > 2) return -1;
    for (char c : text)
        if (c < '0' || c > '9') return -1;
    return std::atoi(text.c_str());
}

// Cuts the name at every colon and keeps empty fields: "title:" gives "title" and "". Even an
// empty name gives one empty field, so parts[0] can be read without a check.
std::vector<std::string> split(const std::string& name)
{
    std::vector<std::string> parts(1);
    for (char c : name) {
        if (c == ':') parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

// A missing field and a malformed one both become -1 and get the same refusal. *level is written
// even when the result is false.
bool levelPart(const std::vector<std::string>& parts, size_t i, int* level, std::string* why)
{
    *level = i < parts.size() ? smallNumber(parts[i]) : -1;
    if (*level < 0 || *level >= LevelCount) {
        *why = "a level from 0 to 33 is wanted";
        return false;
    }
    return true;
}

// play:LEVEL[:MOVES][:hint][:counter]: the moves played from the level's start, H's answer shown, Tab's
// counter line shown.
bool playParts(const std::vector<std::string>& parts, ScreenStage* stage, std::string* why)
{
    size_t i = 2;
    // The optional fields are taken in one fixed order, i moving past each one found. play:3:hint
    // has no moves; play:3:counter:hint stops with i at 3 of 4 fields and is refused at the end.
    if (i < parts.size() && parts[i] != "hint" && parts[i] != "counter") {
        const std::string& moves = parts[i++];
        // Strictly less than the array's size, so that a zero still fits after the last move;
        // playMoves stops at it.
        if (moves.empty() || moves.size() >= sizeof stage->moves ||
            moves.find_first_not_of("udlrUDLRb") != std::string::npos) {
            *why = "moves are up to 63 of the letters udlr (a roll), UDLR (a push) and b (back)";
            return false;
        }
        // copy writes no terminator: the zero after the moves comes from the fresh ScreenStage
        // that screenNamed assigns first.
        moves.copy(stage->moves, moves.size());
    }
    if (i < parts.size() && parts[i] == "hint") {
        stage->hint = true;
        ++i;
    }
    if (i < parts.size() && parts[i] == "counter") {
        stage->counter = true;
        ++i;
    }
    if (i != parts.size()) {
        *why = "play:LEVEL[:MOVES][:hint][:counter] is the game view, with Tab's counter line for counter";
        return false;
    }
    return true;
}

}  // namespace

// Whatever *stage held is replaced before the fields are read, and a refusal can leave it partly
// filled, so use it only when the result is true.
bool screenNamed(const std::string& name, ScreenStage* stage, std::string* why)
{
    const std::vector<std::string> parts = split(name);
    const std::string& kind = parts[0];
    *stage = ScreenStage{};
    if (kind == "title") {
        stage->screen = Screen::Carousel;
        // Plain "title" means entry 0, but "title:" has an empty second field, which reads as -1
        // and is refused.
        stage->entry = parts.size() > 1 ? smallNumber(parts[1]) : 0;
        if (stage->entry < 0 || stage->entry > 3) {
            *why = "title entries are 0 to 3";
            return false;
        }
        return true;
    }
    if (kind == "help" || kind == "credits") {
        stage->screen = kind == "help" ? Screen::Help : Screen::Credits;
        return true;
    }
    if (kind == "password") {
        stage->screen = Screen::Password;
        if (parts.size() > 1) {
            const std::string& letters = parts[1];
            // The length is settled first because the loop indexes exactly five letters.
            if (letters.size() != 5) {
                *why = "a password has five letters A to Z";
                return false;
            }
            for (int k = 0; k < 5; ++k) {
                if (letters[k] < 'A' || letters[k] > 'Z') {
                    *why = "a password has five letters A to Z";
                    return false;
                }
                // Letters are stored as 0 to 25: KESOV becomes 10, 4, 18, 14, 21.
                stage->letters[k] = letters[k] - 'A';
            }
            stage->letterCursor = parts.size() > 2 ? smallNumber(parts[2]) : 0;
            if (stage->letterCursor < 0 || stage->letterCursor > 4) {
                *why = "the letter cursor is 0 to 4";
                return false;
            }
        }
        return true;
    }
    if (kind == "play" || kind == "pause" || kind == "intro") {
        stage->screen = kind == "play" ? Screen::Playing : kind == "pause" ? Screen::Paused : Screen::Intro;
        if (!levelPart(parts, 1, &stage->level, why))
            return false;
        if (kind == "pause") {
            stage->entry = parts.size() > 2 ? smallNumber(parts[2]) : 0;
            if (stage->entry < 0 || stage->entry > 3) {
                *why = "pause entries are 0 to 3";
                return false;
            }
        }
        if (kind == "play")
            return playParts(parts, stage, why);
        if (kind == "intro" && parts.size() > 2) {
            // intro:LEVEL:PUSHES:MOVES[:BEST_PUSHES:BEST_MOVES]: after a win of the level before
            const size_t numbers = parts.size() - 2;
            // -1 marks a number that is absent or unreadable. Only four are stored, but the count
            // of fields is kept whole, so a fifth is refused below.
            int value[4] = {-1, -1, -1, -1};
            for (size_t i = 0; i < numbers && i < 4; ++i)
                value[i] = smallNumber(parts[2 + i]);
            // Level 0 is refused because stageScreen records the win on level - 1.
            if ((numbers != 2 && numbers != 4) || value[0] < 0 || value[1] < 0 ||
                (numbers == 4 && (value[2] < 0 || value[3] < 0)) || stage->level == 0) {
                *why = "intro:LEVEL:PUSHES:MOVES[:BEST_PUSHES:BEST_MOVES] is the intro after a win of the level before";
                return false;
            }
            stage->wonPushes = value[0];
            stage->wonMoves = value[1];
            // With only two numbers given, both bests stay -1: intro:5:12:40 sets 12 pushes, 40
            // moves and -1 for each best.
            stage->bestPushes = value[2];
            stage->bestMoves = value[3];
        }
        return true;
    }
    if (kind == "final") {
        stage->screen = Screen::Final;
        return true;
    }
    *why = "no screen is called \"" + name + "\"";
    return false;
}

// Each name here has to be one that screenNamed accepts. Levels and entries are samples that
// include the ends of their ranges, such as play:0 and play:33.
std::vector<std::string> everyScreen()
{
    return {"title:0", "title:1", "title:2", "title:3", "help", "credits", "password", "password:KESOV:4",
            "play:0", "play:13", "play:33", "pause:0:0", "pause:0:3", "intro:1", "intro:33", "final"};
}
