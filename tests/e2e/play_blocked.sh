#!/usr/bin/env bash
# A blocked move left pending does not outlive a restart or a "back": on level 0, Up and Up again into the
# wall, then "restart" leaves the ball on its start cell; Up, the push to the right and Right again against
# the next stone, then "back": the stone stands where it was, and nothing moves after it.
source "$(dirname "${BASH_SOURCE[0]}")/play_common.bash"

startX 1024x768x24
fingerprints title:0 title:3 play:0 pause:0:0
startPlaying
expectScreen title:0
go Right title:0 title:3
go space title:3 play:0

# blockedTap KEY: KEY pressed where the way is blocked: nothing changes.
blockedTap() {
  dump before
  tap "$1" 1
  dump after
  changed play-0 before after && fail "$1 against the blocked way moved something"
  return 0
}

# The pause menu's entries are chosen by pictures that change: the ball has left its start cell, so the
# menu's own fingerprints, made over the start, do not hold.
roll play:0 Up
blockedTap Up
change play:0 space
change pause:0:0 Down
tap space 0.1
expectScreen play:0
sleep 1
expectScreen play:0 1
echo "restart after a blocked request: the ball stays on its start cell"

roll play:0 Up Right
blockedTap Right
change play:0 space
change pause:0:0 Down
change pause:0:0 Down
# Taken back, the board stands still: the request left pending would push the stone again at once, in the
# frame that closes the menu, so the first picture without it is already one of the push.
begin pause:0:0 space
mv "$work/after.xwd" "$work/undone.xwd"
for _ in $(seq 1 10); do
  sleep 0.2
  dump later
  changed play-0 undone later && fail "something moved after \"back\": the stone was pushed again"
done
echo "back after a blocked request: the push stays taken back"

escapeGame "$window"
echo "blocked requests: passed"
