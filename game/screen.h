// The screens a player can stand on, and the one the state record selects.
#pragma once

#include <cstdint>

enum class Screen { Carousel, Help, Credits, Password, Playing, Paused, Intro, Final };
constexpr int ScreenCount = 8;

// The title's entries in the order the carousel turns through them; menuIndex holds one while the title shows.
enum TitleEntry : int32_t {
    TitleHelp = 0,
    TitleCredits = 1,
    TitlePassword = 2,
    TitleStart = 3,  // no page: the game starts
};
constexpr int32_t TitleEntryCount = 4;

// The screen the next frame draws, read from the state record alone, the dispatcher's decision first: the
// title (the carousel, or the page of the selected entry), then play (paused or not), then the intro or, past
// the last level, the final screen.
Screen currentScreen();
