#!/usr/bin/env bash
# The window manager's close request (the title bar's close button) ends the game with status 0.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

startX 1024x768x24
startWindowManager
startGame
answerStartQuestion Escape
window=$(waitWindow Mirvalde)
read -r x y w h < <(geometry "$window")
[ "$w x $h" = "640 x 480" ] || fail "client area under a window manager $w x $h, not 640 x 480"
sleep 0.3
wmctrl -i -c "$window"
expectExitZero 30
echo "close request: passed"
