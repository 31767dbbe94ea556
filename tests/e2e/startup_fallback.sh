#!/usr/bin/env bash
# Full screen asked for on a display without an 800 x 600 mode: the fall-back question, both answers.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

startX 1024x768x24

# Yes, then Yes: an 800 x 600 window instead of full screen.
startGame
answerStartQuestion Return
box=$(waitWindow "Zelk GL")
[ -z "$(findWindow Mirvalde)" ] || fail "a game window exists while the fall-back question is open"
press "$box" Return
window=$(waitWindow Mirvalde)
read -r x y w h < <(geometry "$window")
[ "$w x $h" = "800 x 600" ] || fail "fall-back window is $w x $h, not 800 x 600"
escapeGame "$window"

# Yes, then No: "Program Will Now Close." with no window ever made, and a clean end with status 1.
startGame
answerStartQuestion Return
box=$(waitWindow "Zelk GL")
press "$box" Escape
box=$(waitWindow ERROR)
expectLine "ERROR: Program Will Now Close. (the display has no 800 x 600 mode)"
[ -z "$(findWindow Mirvalde)" ] || fail "a game window exists after the fall-back was declined"
press "$box" Return
expectFailedStart 30
[ "$(grep -c . "$work/stderr")" = 1 ] || fail "the questions were written to stderr: $(cat "$work/stderr")"
echo "full-screen fall-back: passed"
