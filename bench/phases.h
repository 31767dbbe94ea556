// Start-up phases of the game's window creation, timed by wrapping the scene loaders at link time.
#pragma once

// The wrapped loaders, one bit each in StartupPhases::timed.
enum StartupPhase : unsigned {
    PhaseStartScene = 1,
    PhaseTextures = 2,
    PhaseFont = 4,
    PhaseBlockLists = 8,
    PhaseFirstLevel = 16,
    AllStartupPhases = 31,
};

struct StartupPhases {
    double startScene;    // all of the scene setup, milliseconds
    double textures;
    double font;
    double blockLists;
    double firstLevel;    // the first level load of the run
    unsigned timed;       // the phases whose wrapper ran, as StartupPhase bits
};

// The times of the last createGameWindow; zero for a phase that has not run. Clear it before the window is
// made, so that `timed` says what that window's setup passed through.
extern StartupPhases startupPhases;

// True when every wrapped loader passed through its timer since startupPhases was cleared. A loader that
// the linker no longer wraps (its mangled name changed, or its definition moved into its caller's file,
// where the linker cannot step between them) passes none; *missing then names the first.
bool allStartupPhasesTimed(const char** missing);
