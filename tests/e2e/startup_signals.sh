#!/usr/bin/env bash
# Signals: SIGTERM, SIGHUP and SIGINT end the game at once, on the start-up question as in play, with the
# teardown of ESC and status 0; the question's box, a process of its own, never outlives the game, even one
# ended by SIGKILL.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

# boxGone: the start-up question's box leaves the screen within 15 s (a busy machine under the sanitizers is
# slow; a box that outlives the game stays for good).
boxGone() {
  for _ in $(seq 1 300); do
    [ -z "$(findWindow "Start FullScreen?")" ] && return 0
    sleep 0.05
  done
  fail "the start-up question's box outlived the game ($1)"
}

startX 1024x768x24
for signal in TERM HUP KILL; do
  startGame
  waitWindow "Start FullScreen?" >/dev/null
  kill -s "$signal" "$gamePid"
  waitExit 15
  if [ "$signal" = KILL ]; then
    [ "$gameStatus" = 137 ] || fail "SIGKILL at the question gave status $gameStatus"
    gameStatus=""
  else
    [ "$gameStatus" = 0 ] || fail "SIG$signal at the question gave status $gameStatus, not ESC's 0"
  fi
  boxGone "SIG$signal"
done

# In play: an asynchronous child of this script starts with SIGINT ignored, which the game keeps, so this
# one is started with the signal as it is for a game started from a terminal.
(cd "$gameDir" && exec perl -e '$SIG{INT} = "DEFAULT"; exec @ARGV or die' "$game" --windowed) \
  2>"$work/stderr" >"$work/stdout" &
gamePid=$!
waitWindow Mirvalde >/dev/null
kill -s INT "$gamePid"
expectExitZero 15
startGame "" --windowed
waitWindow Mirvalde >/dev/null
kill -s HUP "$gamePid"
expectExitZero 15
echo "signals: passed"
