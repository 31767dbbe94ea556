// Screens by name: the state each one is seen in, set straight into the game record.
#include "tools/screenshots/shots.h"

#include <cstdlib>

#include "game/levels.h"
#include "game/state.h"
#include "render/light.h"
#include "shell/clock.h"

namespace {

// A number of at most two digits from `text`, or -1.
int smallNumber(const std::string& text)
{
    if (text.empty() || text.size() > 2) return -1;
    for (char c : text)
        if (c < '0' || c > '9') return -1;
    return std::atoi(text.c_str());
}

std::vector<std::string> split(const std::string& name)
{
    std::vector<std::string> parts(1);
    for (char c : name) {
        if (c == ':') parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

void startOver()
{
    game = GameState{};
    loadLevel();
    setLightDiffuse(lightFull);
    game.actionTime = clockNow() - 100000.0f;
}

bool levelPart(const std::vector<std::string>& parts, size_t i, int* level, std::string* why)
{
    *level = i < parts.size() ? smallNumber(parts[i]) : -1;
    if (*level < 0 || *level >= LevelCount) {
        *why = "a level from 0 to 33 is wanted";
        return false;
    }
    return true;
}

}  // namespace

bool stageScreen(const std::string& name, std::string* why)
{
    const std::vector<std::string> parts = split(name);
    const std::string& kind = parts[0];
    startOver();
    if (kind == "title") {
        const int entry = parts.size() > 1 ? smallNumber(parts[1]) : 0;
        if (entry < 0 || entry > 3) {
            *why = "title entries are 0 to 3";
            return false;
        }
        game.menuIndex = entry;
        game.carouselAngle = 90.0f * static_cast<float>(entry);
        return true;
    }
    if (kind == "help" || kind == "credits" || kind == "password") {
        game.menuIndex = kind == "help" ? 0 : kind == "credits" ? 1 : 2;
        game.carouselAngle = 90.0f * static_cast<float>(game.menuIndex);
        game.mainView = false;
        setLightDiffuse(lightDim);
        if (kind == "password" && parts.size() > 1) {
            const std::string& letters = parts[1];
            if (letters.size() != 5) {
                *why = "a password has five letters A to Z";
                return false;
            }
            for (int k = 0; k < 5; ++k) {
                if (letters[k] < 'A' || letters[k] > 'Z') {
                    *why = "a password has five letters A to Z";
                    return false;
                }
                game.letters[k] = letters[k] - 'A';
            }
            game.letterCursor = parts.size() > 2 ? smallNumber(parts[2]) : 0;
            if (game.letterCursor < 0 || game.letterCursor > 4) {
                *why = "the letter cursor is 0 to 4";
                return false;
            }
        }
        return true;
    }
    if (kind == "play" || kind == "pause" || kind == "intro") {
        int level = 0;
        if (!levelPart(parts, 1, &level, why))
            return false;
        game.level = level;
        loadLevel();
        game.inTitle = false;
        game.showIntro = kind == "intro";
        if (kind == "pause") {
            game.menuIndex = parts.size() > 2 ? smallNumber(parts[2]) : 0;
            if (game.menuIndex < 0 || game.menuIndex > 3) {
                *why = "pause entries are 0 to 3";
                return false;
            }
            game.mainView = false;
            game.inputLocked = true;
            setLightDiffuse(lightDim);
        }
        return true;
    }
    if (kind == "final") {
        game.inTitle = false;
        game.showIntro = true;
        game.level = LevelCount;
        return true;
    }
    *why = "no screen is called \"" + name + "\"";
    return false;
}

std::vector<std::string> everyScreen()
{
    return {"title:0", "title:1", "title:2", "title:3", "help", "credits", "password", "password:KESOV:4",
            "play:0", "play:13", "play:33", "pause:0:0", "pause:0:3", "intro:1", "intro:33", "final"};
}
