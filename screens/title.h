// The title screen: the carousel of eight spheres and the pages it opens.
#pragma once

void drawTitle();
