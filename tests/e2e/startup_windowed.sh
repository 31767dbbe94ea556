#!/usr/bin/env bash
# Start-up answered No: a 640 x 480 window titled "Mirvalde" at the screen's corner; ESC ends the game.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

startX 1024x768x24
startGame
answerStartQuestion Escape
window=$(waitWindow Mirvalde)
read -r x y w h < <(geometry "$window")
[ "$w x $h" = "640 x 480" ] || fail "client area $w x $h, not 640 x 480"
[ "$x $y" = "0 0" ] || fail "window at $x, $y, not at the screen's corner"
sleep 0.5
kill -0 "$gamePid" 2>/dev/null || fail "the game ended by itself"
escapeGame "$window"
[ -z "$(findWindow Mirvalde)" ] || fail "the window outlived the game"
echo "windowed start-up: passed"
