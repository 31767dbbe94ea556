// The one game state record.
#include "game/state.h"

GameState game;
