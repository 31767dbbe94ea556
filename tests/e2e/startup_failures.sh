#!/usr/bin/env bash
# Start-up failures: no Data/ folder tears the window down, then says "Initialization Failed."; no display
# at all leaves only the stderr lines. Both end with status 1.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

startX 1024x768x24
mkdir "$work/empty"
startGame "$work/empty"
answerStartQuestion Escape
failureBox "ERROR: Initialization Failed."
expectFailedStart 30

# Without a display no box can be shown: the question counts as unanswered, which means full screen,
# and the window cannot be made.
(unset DISPLAY; cd "$gameDir" && exec "$game") 2>"$work/stderr" >/dev/null &
gamePid=$!
expectFailedStart 10
expectLine "Start FullScreen?: Would You Like To Run In Fullscreen Mode?"
expectLine "ERROR: Failed To Register The Window Class."
echo "start-up failures: passed"
