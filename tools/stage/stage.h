// Staging a screen: the game put straight into any of its screens, for the tools, the benchmark and the tests.
#pragma once

#include <cstdint>

#include "game/screen.h"

struct ScreenStage {
    Screen screen = Screen::Carousel;
    int level = 0;               // Playing, Paused, Intro: the level, 0 to 33
    int entry = 0;               // Carousel: the selected entry; Paused: the menu's entry; 0 to 3
    int32_t letters[5] = {};     // Password: the dialled letters, 0 to 25 for A to Z
    int letterCursor = 0;        // Password: the selected letter slot, 0 to 4
    float tilt = 0.0f;           // Playing, Paused: the camera tilt, -45 to 0
    bool counter = false;        // Playing: Tab's counter line shown
    // Intro: the level before won with these pushes and moves (-1: reached by its code, no result), against
    // the best kept for it before (-1: none), as the rules record a win.
    int wonPushes = -1, wonMoves = -1;
    int bestPushes = -1, bestMoves = -1;
    // Playing: moves played from the level's start before the picture, 'u' 'd' 'l' 'r' a roll and 'U' 'D' 'L'
    // 'R' a push, as the stored solutions write them, and 'b' the back of the last push; the help then judges
    // the board, and a lost one shows the warning. With `hint` the answer to H is in: the mark of the next push.
    char moves[64] = {};
    bool hint = false;
    // Help, Credits, Password: the carousel behind the page stands on entry 0, not on the page's own entry
    // where the player's turns leave it. The board review has always drawn the pages so; it keeps its pictures.
    bool carouselAtFirstEntry = false;
};

// Puts the whole game into the screen as a player would find it there, every delay long past: the state record
// afresh (level 0 loaded, full light), then the fields that select the screen, the light it is seen in and the
// level it shows; the title's pages, the pause menu and the intro are entered by their screens' own entries
// (openTitlePage, openPauseMenu, enterIntro), as the game enters them. Needs the scene set up; the next
// drawFrame draws the screen. The values are taken as they come: the caller checks them. A move that does not
// do what its letter says ends the moves there; false then, with the screen staged all the same.
bool stageScreen(const ScreenStage& stage);
