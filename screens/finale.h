// The final screen: three bobbing spheres, praise, closing text and the looping music.
#pragma once

// One frame of the final screen; SPACE returns to the title, leaving level 34 and showIntro as they are.
void drawFinale();
