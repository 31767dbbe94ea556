// The final screen: three bobbing spheres, praise, closing text and the looping music.
#pragma once

void drawFinale();
