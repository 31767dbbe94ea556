#!/usr/bin/env bash
# The progress file at start: a bad one is ignored with one line on stderr and the game starts as ever; with
# no home at all nothing is kept and nothing is said.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

startX 1024x768x24
mkdir -p "$XDG_STATE_HOME/mirvalde"
for bad in garbage fifo; do
  rm -rf "$XDG_STATE_HOME/mirvalde/progress"
  case $bad in
    garbage) printf 'mirvalde progress 1\nlevel 3x\n' >"$XDG_STATE_HOME/mirvalde/progress"; why="not a progress file" ;;
    fifo) mkfifo "$XDG_STATE_HOME/mirvalde/progress"; why="not a regular file" ;;
  esac
  startGame "" --windowed
  window=$(waitWindow Mirvalde)
  expectLine "mirvalde: ignoring $XDG_STATE_HOME/mirvalde/progress: $why"
  escapeGame "$window"
  [ "$(grep -vc '^ALSA lib' "$work/stderr")" = 1 ] || fail "more than one line for a $bad file: $(cat "$work/stderr")"
  echo "passed: a $bad progress file"
done

# No HOME and no XDG_STATE_HOME: the game plays and quits as ever.
(unset HOME XDG_STATE_HOME; cd "$gameDir" && exec "$game" --windowed) 2>"$work/stderr" >/dev/null &
gamePid=$!
window=$(waitWindow Mirvalde)
escapeGame "$window"
[ "$(grep -vc '^ALSA lib' "$work/stderr")" = 0 ] || fail "lines without a home: $(cat "$work/stderr")"
echo "progress at start: passed"
