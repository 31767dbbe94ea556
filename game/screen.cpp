// Which screen the state record selects.
#include "game/screen.h"

#include "game/state.h"

Screen currentScreen()
{
    if (game.inTitle) {
        if (game.mainView)
            return Screen::Carousel;
        // Only the three pages outlast a frame: the start entry leaves the title in the frame that chose it.
        if (game.menuIndex == TitleHelp)
            return Screen::Help;
        if (game.menuIndex == TitleCredits)
            return Screen::Credits;
        return Screen::Password;
    }
    if (!game.showIntro)
        return game.mainView ? Screen::Playing : Screen::Paused;
    return game.level >= LevelCount ? Screen::Final : Screen::Intro;
}
