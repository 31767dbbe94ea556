// Start-up phases of the game's window creation, timed by wrapping the scene loaders at link time.
#pragma once

struct StartupPhases {
    double startScene;    // all of the scene setup, milliseconds
    double textures;
    double font;
    double blockLists;
    double firstLevel;    // the first level load of the run
};

// The times of the last createGameWindow; zero for a phase that has not run.
extern StartupPhases startupPhases;
