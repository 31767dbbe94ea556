#!/usr/bin/env bash
# ESC ends the game with status 0 from every screen: the carousel, each page, play, the pause menu and
# the intro that follows a won level.
source "$(dirname "${BASH_SOURCE[0]}")/play_common.bash"

startX 1024x768x24
fingerprints title:0 help credits password play:0 pause:0:0 intro:1

# escapeFrom SCREEN KEY...: a new game, KEY... tapped from the carousel, SCREEN checked, then ESC.
escapeFrom() {
  local screen=$1
  shift
  startPlaying
  expectScreen title:0
  for key in "$@"; do tap "$key" 0.45; done
  expectScreen "$screen" 10
  escapeGame "$window"
  echo "ESC on $screen: status 0"
}

escapeFrom title:0
escapeFrom help space
escapeFrom credits Left space
escapeFrom password Left Left space
escapeFrom play:0 Right space
escapeFrom pause:0:0 Right space space
escapeFrom intro:1 Right space Up Right Up Up Right Right Down Down Left Down Down
echo "ESC from every screen: passed"
