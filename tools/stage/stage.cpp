// Staging a screen: the fields of the state record that select each screen, set the way the game sets them.
#include "tools/stage/stage.h"

#include "game/levels.h"
#include "game/records.h"
#include "game/state.h"
#include "platform/clock.h"
#include "render/light.h"
#include "screens/intro.h"
#include "screens/pause.h"
#include "screens/title.h"

namespace {

constexpr float LongAgo = 100000.0f;  // ms before now: every delay and every turn has run out

void openPage(const ScreenStage& stage, int entry)
{
    game.menuIndex = entry;
    game.carouselAngle = stage.carouselAtFirstEntry ? 0.0f : 90.0f * static_cast<float>(entry);
    openTitlePage();
}

void enterLevel(const ScreenStage& stage)
{
    game.level = stage.level;
    loadLevel();
    game.inTitle = false;
    game.viewTilt = stage.tilt;
}

}  // namespace

void stageScreen(const ScreenStage& stage)
{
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
}
