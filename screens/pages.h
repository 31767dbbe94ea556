// The how-to-play and credits pages, printed over the title's dimmed spheres.
#pragma once

// Prints the how-to-play page; reads no key, changes no field.
void drawHelpPage();

// Prints the credits page; reads no key, changes no field.
void drawCreditsPage();
