#!/usr/bin/env bash
# ESC ends the game with status 0 from every screen: the carousel, each page, play, the pause menu and
# the intro that follows a won level (the final screen: play_finale.sh).
source "$(dirname "${BASH_SOURCE[0]}")/play_common.bash"

startX 1024x768x24
fingerprints title:0 title:1 title:2 title:3 help credits password:AAAAA:0 play:0 pause:0:0 intro:1

# escapeFrom SCREEN: ESC on SCREEN, which the steps before have brought up; a new game follows.
escapeFrom() {
  expectScreen "$1"
  escapeGame "$window"
  echo "ESC on $1: status 0"
}

startPlaying
escapeFrom title:0
startPlaying
go space title:0 help
escapeFrom help
startPlaying
go Left title:0 title:1
go space title:1 credits
escapeFrom credits
startPlaying
go Left title:0 title:1
go Left title:1 title:2
go space title:2 password:AAAAA:0
escapeFrom password:AAAAA:0
startPlaying
go Right title:0 title:3
go space title:3 play:0
escapeFrom play:0
startPlaying
go Right title:0 title:3
go space title:3 play:0
go space play:0 pause:0:0
escapeFrom pause:0:0
startPlaying
go Right title:0 title:3
go space title:3 play:0
roll play:0 Up Right Up Up Right Right Down Down Left Down Down
escapeFrom intro:1
echo "ESC from every screen: passed"
