#!/usr/bin/env bash
# The window manager's close request: on the start-up question it counts as No, the 640 x 480 window; on the
# game window (the title bar's close button) it ends the game with status 0.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

startX 1024x768x24
startWindowManager
startGame
box=$(waitWindow "Start FullScreen?")
sleep 0.3
wmctrl -i -c "$box"
window=$(waitWindow Mirvalde)
read -r x y w h < <(geometry "$window")
[ "$w x $h" = "640 x 480" ] || fail "the start-up question closed by the window manager gave $w x $h, not the 640 x 480 window"
sleep 0.3
wmctrl -i -c "$window"
expectExitZero 30
# A question is no failure: nothing of it goes to stderr.
! grep -q "Start FullScreen?" "$work/stderr" || fail "the start-up question was written to stderr"
echo "close request: passed"
