# Helpers for the play runs: the start-up helpers, plus keys tapped as a player would and checks that the
# game window shows a given screen. Sourced by tests/e2e/play_*.sh after the game's path ($1).
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

shots="$gameDir/mirvalde-screenshots"
[ -x "$shots" ] || fail "the screenshot tool is not built beside the game"
# Pictures of a failed check are kept here for a look.
keep="$gameDir/e2e-pictures"
window=""

# fingerprints SCREEN...: the steady pixels of each screen in the 640 x 480 window, made before the game
# starts (the tool opens a window of its own).
fingerprints() {
  "$shots" fingerprint "$work/fp" 640x480 "$@" >/dev/null || fail "cannot make the screens' fingerprints"
}

# startPlaying: the game started, the start-up question answered No, the window focused.
startPlaying() {
  startGame
  answerStartQuestion Escape
  window=$(waitWindow Mirvalde)
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}

# tap KEY [PAUSE]: KEY down for 100 ms, then PAUSE seconds of rest (default 0.3: a move, a turn of the
# carousel and every menu delay are over by then). The game sees a key only if it is down while a frame
# is drawn, and a held arrow steps again after 150 ms on the password page: 100 ms is long enough for
# a slow frame and short enough for a single step.
tap() {
  xdotool keydown "$1" sleep 0.1 keyup "$1"
  sleep "${2:-0.3}"
}

# taps KEY COUNT [PAUSE]
taps() {
  for _ in $(seq 1 "$2"); do tap "$1" "${3:-0.3}"; done
}

# expectScreen SCREEN [SECONDS]: the window shows SCREEN within SECONDS (default 3).
expectScreen() {
  local file=${1//:/-} limit=$(( ${2:-3} * 5 ))
  for _ in $(seq 1 "$limit"); do
    kill -0 "$gamePid" 2>/dev/null || fail "the game ended while $1 was expected"
    if xwd -silent -id "$window" >"$work/dump.xwd" 2>/dev/null &&
       "$shots" compare "$work/fp/$file.fp" "$work/dump.xwd" "$work/diff.png" >"$work/compare" 2>&1; then
      echo "on screen: $1"
      return 0
    fi
    sleep 0.2
  done
  mkdir -p "$keep"
  "$shots" convert "$work/dump.xwd" "$keep/$file-seen.png" 2>/dev/null || true
  cp "$work/diff.png" "$keep/$file-diff.png" 2>/dev/null || true
  fail "$1 is not on screen: $(cat "$work/compare") (pictures in $keep)"
}
