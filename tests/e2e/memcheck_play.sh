#!/usr/bin/env bash
# The real game under valgrind's memcheck: start-up with every file of Data/, the title, the pause menu,
# level 0 played to its exit with its pushes and the applause, the intro of level 1, then ESC and the whole
# teardown. No invalid read, write or free and no use of uninitialised memory, in the game or in any process
# it starts; the few reports that lie wholly inside system libraries are suppressed by
# tests/e2e/memcheck.supp. Skipped (status 77) for a sanitizer build, which valgrind cannot run.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

# grep reads all of nm's output: with -q it would stop early and fail the pipe.
if nm "$game" 2>/dev/null | grep ' __asan_init$' >/dev/null; then
  echo "memcheck: skipped, the game is built with AddressSanitizer"
  exit 77
fi
command -v valgrind >/dev/null || fail "valgrind is not installed (scripts/install-deps.sh)"

# Mesa's software renderer without its compiler of shaders: under valgrind that would take minutes.
export GALLIUM_DRIVER=softpipe
shots="$gameDir/mirvalde-screenshots"
[ -x "$shots" ] || fail "the screenshot tool is not built beside the game"
started=$(date +%s)
elapsed() { echo "$(( $(date +%s) - started )) s"; }

startX 1024x768x24
# The screens it must come to, drawn by the same renderer beforehand.
"$shots" fingerprint "$work/fp" 640x480 title:3 play:0 pause:0:0 intro:1 >/dev/null ||
  fail "cannot make the fingerprints"
(cd "$gameDir" && exec valgrind --tool=memcheck --error-exitcode=99 --num-callers=30 \
    --suppressions="$(dirname "${BASH_SOURCE[0]}")/memcheck.supp" \
    --log-file="$work/memcheck.%p.log" "$game") 2>"$work/stderr" >/dev/null &
gamePid=$!

# answerSlowly TITLE KEY: a box of a slow program takes keys only once it is fully up: press until it goes.
answerSlowly() {
  local box=""
  for _ in $(seq 1 600); do
    box=$(findWindow "$1")
    [ -n "$box" ] && xwininfo -id "$box" 2>/dev/null | grep -q IsViewable && break
    kill -0 "$gamePid" 2>/dev/null || fail "the game ended while waiting for \"$1\""
    sleep 0.1
  done
  [ -n "$box" ] || fail "no box \"$1\" within 60 s"
  for _ in $(seq 1 10); do
    sleep 1
    press "$box" "$2" 2>/dev/null || true
    for _ in $(seq 1 30); do
      xwininfo -id "$box" 2>/dev/null | grep -q IsViewable || return 0
      sleep 0.2
    done
  done
  fail "the box \"$1\" took no answer"
}

# Under memcheck a frame takes about half a second, so keys go by frames: a picture that changed is a
# frame drawn (the backdrop drifts on every screen).
picture() { { xwd -silent -id "$window" 2>/dev/null || true; } | md5sum; }

# frames N: waits until N more frames have been drawn.
frames() {
  local last now
  last=$(picture)
  for _ in $(seq 1 "$1"); do
    for _ in $(seq 1 1200); do
      now=$(picture)
      [ "$now" != "$last" ] && break
      kill -0 "$gamePid" 2>/dev/null || fail "the game ended during play"
      sleep 0.1
    done
    [ "$now" != "$last" ] || fail "no frame drawn for 2 minutes"
    last=$now
  done
}

# tap KEY: down and up again at once, then three frames: the game holds a key that was tapped between two
# frames for the next frame it begins (the second at the latest, after the one under way), and a step
# begun there shows in the frame after it. Holding the key across frames instead would let a move that
# ends within one slow frame start a second one.
tap() {
  xdotool keydown "$1" keyup "$1"
  frames 3
}

# onScreen SCREEN: the window shows SCREEN now.
onScreen() {
  xwd -silent -id "$window" >"$work/dump.xwd" 2>/dev/null &&
    "$shots" compare "$work/fp/${1//:/-}.fp" "$work/dump.xwd" >/dev/null 2>&1
}

# reach SCREEN KEY: taps KEY until the window shows SCREEN on two frames in a row, so no step is still
# under way (the carousel may overshoot and come round).
reach() {
  for _ in $(seq 1 12); do
    if onScreen "$1"; then
      frames 1
      onScreen "$1" && { echo "on screen: $1 after $(elapsed)"; return 0; }
    fi
    tap "$2"
  done
  fail "never reached $1 with $2"
}

expectScreen() {
  for _ in $(seq 1 5); do
    onScreen "$1" && { echo "on screen: $1 after $(elapsed)"; return 0; }
    frames 1
  done
  fail "$1 is not on screen"
}

answerSlowly "Start FullScreen?" Escape
echo "question answered after $(elapsed)"
window=""
for _ in $(seq 1 1800); do
  window=$(findWindow Mirvalde)
  [ -n "$window" ] && xwininfo -id "$window" 2>/dev/null | grep -q IsViewable && break
  kill -0 "$gamePid" 2>/dev/null || fail "the game ended before its window came up"
  sleep 0.1
done
[ -n "$window" ] || fail "no game window within 3 minutes"
echo "window up after $(elapsed)"
xdotool windowfocus "$window" 2>/dev/null || true

# RIGHT from the first title entry wraps to the fourth, which starts level 0; the pause menu opened and
# resumed.
reach title:3 Right
tap space
expectScreen play:0
tap space
expectScreen pause:0:0
tap space
expectScreen play:0
# Level 0 solved, pushes and all; the applause plays to its end, then the intro of level 1.
for key in Up Right Up Up Right Right Down Down Left Down Down; do tap "$key"; done
expectScreen intro:1
echo "level played after $(elapsed)"

xdotool keydown Escape
waitExit 120
xdotool keyup Escape
echo "ended after $(elapsed)"

errors=0
for log in "$work"/memcheck.*.log; do
  summary=$(grep 'ERROR SUMMARY' "$log" || true)
  case $summary in
    *" 0 errors from 0 contexts"*) ;;
    *) errors=1; echo "--- $log" >&2; cat "$log" >&2 ;;
  esac
done
[ "$errors" = 0 ] || fail "memcheck found errors (above)"
[ "$gameStatus" = 0 ] || fail "the game ended with status $gameStatus under memcheck"
echo "memcheck over start-up, play and teardown: passed"
