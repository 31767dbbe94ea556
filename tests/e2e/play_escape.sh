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

# ESC tapped while the applause holds the game (no frame is drawn then, so the picture stands still): it
# waits in the queue and ends the game once the applause is over, before the intro is played.
startPlaying
go Right title:0 title:3
go space title:3 play:0
roll play:0 Up Right Up Up Right Right Down Down Left Down
tap Down 0
frozen=""
for _ in $(seq 1 100); do
  dump first
  sleep 0.3
  dump second
  if cmp -s "$work/first.xwd" "$work/second.xwd"; then frozen=1; break; fi
done
[ -n "$frozen" ] || fail "the applause never held the picture"
xdotool key Escape
expectExitZero 30
echo "ESC during the applause: status 0"
echo "ESC from every screen: passed"
