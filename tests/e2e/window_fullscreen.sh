#!/usr/bin/env bash
# F11 and Alt+Enter switch between the window and full screen, under a window manager: full screen covers
# the screen in the desktop's own mode, which stays as it was, and the window comes back at the size and
# place it had. A game started full screen in its own 800 x 600 mode comes back to an 800 x 600 window.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

# isFullscreen WINDOW: the window manager holds the window in full screen.
isFullscreen() {
  local state
  state=$(xprop -id "$1" _NET_WM_STATE 2>/dev/null || true)
  [[ $state == *_NET_WM_STATE_FULLSCREEN* ]]
}

# switchTo WINDOW KEY WANT: KEY pressed in the game window, which then shows WANT ("X Y W H") within 10 s.
switchTo() {
  local seen=""
  press "$1" "$2"
  for _ in $(seq 1 200); do
    seen=$(geometry "$1")
    [ "$seen" = "$3" ] && return 0
    sleep 0.05
  done
  fail "after $2 the window is \"$seen\", not \"$3\""
}

# desktopUnchanged WxH: the screen is still in the mode it started in.
desktopUnchanged() {
  local dimensions
  dimensions=$(xdpyinfo | awk '/dimensions:/ { print $2 }')
  [ "$dimensions" = "$1" ] || fail "the desktop's mode changed to $dimensions"
}

startX 1024x768x24
startWindowManager
startGame "" --windowed
window=$(waitWindow Mirvalde)
# A size of the player's own, which the window is to come back to.
xdotool windowsize --sync "$window" 700 500
sleep 0.3
windowed=$(geometry "$window")
[ "${windowed#* * }" = "700 500" ] || fail "the window did not take the size 700 x 500: $windowed"
for key in F11 alt+Return; do
  switchTo "$window" "$key" "0 0 1024 768"
  isFullscreen "$window" || fail "$key: the window covers the screen but is not in full screen"
  desktopUnchanged 1024x768
  switchTo "$window" "$key" "$windowed"
  isFullscreen "$window" && fail "$key: back in the window, it is still marked full screen"
  echo "passed: $key there and back"
done
escapeGame "$window"

# Started full screen in the start-up's own mode: F11 gives an 800 x 600 window and the desktop's mode
# back, F11 again full screen on that mode.
kill "$wmPid" "$xPid"
wait "$wmPid" "$xPid" 2>/dev/null || true
startX 800x600x24
startWindowManager
startGame "" --fullscreen
window=$(waitWindow Mirvalde)
read -r x y w h < <(geometry "$window")
[ "$x $y $w $h" = "0 0 800 600" ] || fail "--fullscreen covers $w x $h at $x, $y, not the screen"
press "$window" F11
for _ in $(seq 1 200); do
  isFullscreen "$window" || break
  sleep 0.05
done
isFullscreen "$window" && fail "F11 left the game in full screen"
read -r x y w h < <(geometry "$window")
[ "$w x $h" = "800 x 600" ] || fail "the window after a full-screen start is $w x $h, not 800 x 600"
switchTo "$window" F11 "0 0 800 600"
isFullscreen "$window" || fail "the second F11 did not give full screen"
desktopUnchanged 800x600
escapeGame "$window"
echo "full-screen switch: passed"
