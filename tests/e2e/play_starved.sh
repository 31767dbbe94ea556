#!/usr/bin/env bash
# A game that gets the processor only now and then, as on a machine busy with other work, still takes every
# key once: level 0 is won key by key while the game is stopped for 0.4 s of every half second. A tap then
# goes down and up while the game is stopped, so both reach it before its next frame; that frame sees the
# key held. Between two frames the picture stands still, which a roll that is still under way must not be
# taken for: the next key would fall into the roll and be lost.
source "$(dirname "${BASH_SOURCE[0]}")/play_common.bash"

startX 1024x768x24
fingerprints title:0 title:3 play:0 pause:0:0 pause:0:1 intro:1
startPlaying
expectScreen title:0
go Right title:0 title:3
go space title:3 play:0

starver=""
stopStarving() {
  if [ -n "$starver" ]; then
    kill "$starver" 2>/dev/null || true
    wait "$starver" 2>/dev/null || true
  fi
  starver=""
  kill -CONT "$gamePid" 2>/dev/null || true
}
( while kill -STOP "$gamePid" 2>/dev/null; do sleep 0.4; kill -CONT "$gamePid" 2>/dev/null; sleep 0.1; done ) &
starver=$!
trap 'stopStarving; cleanUp' EXIT

# A step up and back, the pause menu opened and its cursor moved, "resume" again; then the level from its
# start.
roll play:0 Up Down
change play:0 space
change pause:0:0 Down
change pause:0:1 Up
change pause:0:0 space
roll play:0 Up Right Up Up Right Right Down Down Left Down Down
stopStarving
expectScreen intro:1 30
escapeGame "$window"
echo "a starved game: every key taken once"
