#!/usr/bin/env bash
# The command line: --windowed and --fullscreen answer the start-up question in advance (full screen still
# asks its own question where the display lacks the mode); --help and --version print and end with 0, or
# with 1 and one line on stderr when their text cannot be written; a misused command line gets one line on
# stderr, status 2 and no window.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

# noQuestion: the start-up question is not up. It holds the game until it is answered, so one asked before
# the window or box the run has waited for would still be up.
noQuestion() {
  [ -z "$(findWindow "Start FullScreen?")" ] || fail "the start-up question came up with $*"
}

startX 1024x768x24

# --windowed: the 640 x 480 window at the screen's corner, no question box before it.
startGame "" --windowed
window=$(waitWindow Mirvalde)
noQuestion --windowed
[ -z "$(findWindow "Start FullScreen?")" ] || fail "a question box is open beside the game"
read -r x y w h < <(geometry "$window")
[ "$x $y $w $h" = "0 0 640 480" ] || fail "--windowed gave $w x $h at $x, $y, not 640 x 480 at the corner"
escapeGame "$window"

# --fullscreen on a display without an 800 x 600 mode: straight to the fall-back question; Yes gives the
# 800 x 600 window.
startGame "" --fullscreen
box=$(waitWindow "Zelk GL")
noQuestion --fullscreen
press "$box" Return
window=$(waitWindow Mirvalde)
read -r x y w h < <(geometry "$window")
[ "$w x $h" = "800 x 600" ] || fail "--fullscreen's fall-back window is $w x $h, not 800 x 600"
escapeGame "$window"

# --fullscreen where the display has the mode: the whole screen, no question at all.
kill "$xPid"
wait "$xPid" 2>/dev/null || true
startX 800x600x24
startGame "" --fullscreen
window=$(waitWindow Mirvalde)
noQuestion --fullscreen
[ -z "$(findWindow "Zelk GL")" ] || fail "--fullscreen asked the fall-back question on an 800 x 600 display"
read -r x y w h < <(geometry "$window")
[ "$x $y $w $h" = "0 0 800 600" ] || fail "--fullscreen covers $w x $h at $x, $y, not the screen"
escapeGame "$window"

# --help and --version: their text on stdout, nothing on stderr, status 0, no window.
for option in --help --version; do
  startGame "" "$option"
  expectExitZero 30
  [ -s "$work/stderr" ] && fail "$option wrote to stderr: $(cat "$work/stderr")"
  case $option in
    --help) grep -q '^Usage: mirvalde \[OPTION\]\.\.\.$' "$work/stdout" && grep -q -- '--fullscreen' "$work/stdout" ||
              fail "--help printed: $(cat "$work/stdout")" ;;
    --version) grep -qx 'mirvalde [0-9][0-9.]*' "$work/stdout" || fail "--version printed: $(cat "$work/stdout")" ;;
  esac
done

# --help and --version whose output cannot be written: one line on stderr, status 1.
for option in --help --version; do
  status=0
  (cd "$gameDir" && exec "$game" "$option") >/dev/full 2>"$work/stderr" || status=$?
  [ "$status" = 1 ] || fail "$option into a full disk ended with status $status, not 1"
  [ "$(cat "$work/stderr")" = "mirvalde: write error: No space left on device" ] ||
    fail "$option into a full disk said: $(cat "$work/stderr")"
done

# --help into a pipe whose reader has gone (as in "mirvalde --help | true", without the race): status 1 and
# the one line, not death by SIGPIPE.
status=0
(cd "$gameDir" && exec perl -e 'pipe(my $r, my $w) or die; close $r; open(STDOUT, ">&", $w) or die; exec @ARGV or die' \
  "$game" --help) 2>"$work/stderr" || status=$?
[ "$status" = 1 ] || fail "--help into a closed pipe ended with status $status, not 1"
[ "$(cat "$work/stderr")" = "mirvalde: write error: Broken pipe" ] || fail "--help into a closed pipe said: $(cat "$work/stderr")"

# A misused command line: one line naming the fault with the hint, status 2, and no window ever made.
hint="Try 'mirvalde --help' for more information."
for misuse in "--bogus:unrecognized option '--bogus'" "-w:invalid option -- 'w'" "level5:extra operand 'level5'"; do
  startGame "" "${misuse%%:*}"
  waitExit 30
  [ "$gameStatus" = 2 ] || fail "${misuse%%:*} ended with status $gameStatus, not 2"
  [ "$(cat "$work/stderr")" = "mirvalde: ${misuse#*:}. $hint" ] || fail "${misuse%%:*} said: $(cat "$work/stderr")"
  [ -s "$work/stdout" ] && fail "${misuse%%:*} wrote to stdout"
  [ -z "$(findWindow Mirvalde)" ] || fail "${misuse%%:*} left a window"
done
echo "start-up options: passed"
