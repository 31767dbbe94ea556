#!/usr/bin/env bash
# Start-up answered Yes on a display that has an 800 x 600 mode: the game covers the whole screen.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

for screen in 800x600x16 800x600x24; do
  startX "$screen"
  startGame
  answerStartQuestion Return
  window=$(waitWindow Mirvalde)
  read -r x y w h < <(geometry "$window")
  [ "$x $y $w $h" = "0 0 800 600" ] || fail "on $screen the game covers $w x $h at $x, $y, not the screen"
  [ -z "$(findWindow "Zelk GL")" ] || fail "on $screen the fall-back question came up"
  escapeGame "$window"
  kill "$xPid"
  wait "$xPid" 2>/dev/null || true
  xPid=""
done
echo "full-screen start-up: passed"
