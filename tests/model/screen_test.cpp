// Which screen the state record selects: the map of screens as a table of the fields that decide it.
#include <gtest/gtest.h>

#include "game/screen.h"
#include "game/state.h"

namespace {

// One row sets the five fields that decide the screen and names the screen they must give; name
// only labels a failure.
struct Selection {
    const char* name;
    bool inTitle, showIntro, mainView;
    // The rows expect level to matter only once showIntro is set outside the title, and menuIndex
    // only in the title with mainView false.
    int32_t level, menuIndex;
    Screen screen;
};

// Rows with competing fields pin the precedence: inTitle beats showIntro, and level counts only
// after both. Level 34 thus gives Carousel in the title, Playing without showIntro and Final with
// it, while 33 still gives Intro.
const Selection Selections[] = {
    {"the carousel on any entry",             true,  false, true,  0,  3, Screen::Carousel},
    {"the help page",                         true,  false, false, 0,  0, Screen::Help},
    {"the credits page",                      true,  false, false, 0,  1, Screen::Credits},
    {"the password page",                     true,  false, false, 0,  2, Screen::Password},
    {"the title wins over the final screen",  true,  true,  true,  34, 0, Screen::Carousel},
    {"the title wins over an intro",          true,  true,  false, 5,  1, Screen::Credits},
    {"play",                                  false, false, true,  7,  2, Screen::Playing},
    {"play paused",                           false, false, false, 7,  0, Screen::Paused},
    {"play wins over a level past the last",  false, false, true,  34, 0, Screen::Playing},
    {"the intro of the first level",          false, true,  true,  0,  0, Screen::Intro},
    {"the intro of the last level",           false, true,  true,  33, 0, Screen::Intro},
    {"past the last level",                   false, true,  true,  34, 0, Screen::Final},
    {"further past it",                       false, true,  true,  35, 0, Screen::Final},
};

TEST(CurrentScreen, FollowsTheMapOfScreens)
{
    for (const Selection& s : Selections) {
        SCOPED_TRACE(s.name);
        // A fresh record for each row keeps fields set by an earlier row or test from deciding the
        // result.
        game = GameState{};
        game.inTitle = s.inTitle;
        game.showIntro = s.showIntro;
        game.mainView = s.mainView;
        game.level = s.level;
        game.menuIndex = s.menuIndex;
        // Compared as ints, so a mismatch prints two plain numbers.
        EXPECT_EQ(static_cast<int>(currentScreen()), static_cast<int>(s.screen));
    }
}

}  // namespace
