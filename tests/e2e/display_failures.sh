#!/usr/bin/env bash
# The display failing the game: a GL driver that cannot make a rendering context gets that step's own
# message after the window is gone, and status 1, whichever way the driver fails; an X server that goes away
# during play ends the game with one clear line on stderr.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

startX 1024x768x24

# Each way makes Mesa's context request fail with an X error, which Xlib's own handler would answer by
# ending the program from inside the window creation with status 1.
for broken in LIBGL_ALWAYS_INDIRECT=1 LIBGL_DRIVERS_PATH=/nonexistent GALLIUM_DRIVER=nonexistent; do
  export "${broken?}"
  startGame
  unset "${broken%%=*}"
  answerStartQuestion Escape
  failureBox "ERROR: Can't Create A GL Rendering Context." "*"
  expectFailedStart 30
  # Mesa may say why on its own lines; the game says nothing else.
  others=$(grep -v -e '^libGL error: ' -e "^ERROR: Can't Create A GL Rendering Context. (" \
    "$work/stderr" || true)
  [ -z "$others" ] || fail "more messages than expected with $broken: $others"
  echo "passed: $broken"
done

# The X server killed under the running game.
startGame
answerStartQuestion Escape
waitWindow Mirvalde >/dev/null
sleep 0.5
kill -9 "$xPid"
wait "$xPid" 2>/dev/null || true
xPid=""
waitExit 30
[ "$gameStatus" != 0 ] || fail "the game ended with status 0 when its display went away"
[ "$gameStatus" -lt 128 ] || fail "the game died of signal $(( gameStatus - 128 )) when its display went away"
expectLine "ERROR: The Connection To The Display Was Lost."
[ "$(grep -c . "$work/stderr")" = 1 ] || fail "more than one line on a lost display: $(cat "$work/stderr")"
echo "passed: the display lost during play (status $gameStatus)"
echo "display failures: passed"
