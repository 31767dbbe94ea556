// The title screen: the carousel of eight spheres and the pages it opens.
#pragma once

// One frame of the title: spheres, backdrop and its drift, SPACE, then the open page or the carousel's texts
// and turn. Choosing the fourth entry leaves the title in the same call: a new game, level 0 in play from its
// start.
void drawTitle();

// Opens the page of the selected entry (menuIndex 0 to 2) over the carousel, whose light it dims; plays no cue.
// The way every opening goes: SPACE on the carousel (drawTitle, which adds the cue), and staging.
void openTitlePage();
