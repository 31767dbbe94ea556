#!/usr/bin/env bash
# Start-up failures: no Data/ folder tears the window down, then says "Initialization Failed.", its stderr
# line naming the missing picture; no display at all leaves only the stderr line, which says why. Both end
# with status 1.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

startX 1024x768x24
mkdir "$work/empty"
startGame "$work/empty"
answerStartQuestion Escape
failureBox "ERROR: Initialization Failed." "cannot open Data/Mask.bmp: No such file or directory"
expectFailedStart 30

# Without a display no box can be shown: the question counts as unanswered, which means full screen,
# and the window cannot be made.
(unset DISPLAY; cd "$gameDir" && exec "$game") 2>"$work/stderr" >/dev/null &
gamePid=$!
expectFailedStart 10
expectLineStarting "ERROR: Failed To Register The Window Class. (no display could be opened, DISPLAY is not set: "
# (The Wayland library may say on a line of its own that it found no runtime folder.)
[ "$(grep -c '^ERROR: ' "$work/stderr")" = 1 ] || fail "more than the one line without a display: $(cat "$work/stderr")"
echo "start-up failures: passed"
