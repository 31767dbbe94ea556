# Helpers for the start-up runs: an X server of their own, the game as a child, windows found by name,
# keys pressed as a person would. Sourced by tests/e2e/startup_*.sh; leaves no process behind.

set -euo pipefail

game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
gameDir=$(dirname "$game")
work=$(mktemp -d)
# The game keeps its progress here, never in the real home: each run starts as a first start.
export XDG_STATE_HOME="$work/state"
xPid=""
wmPid=""
gamePid=""
gameStatus=""
gameCores=()

# showCrash: when the game has died of a signal, every thread's stack from the core file it left in its
# working folder (if gdb is there to read it); the core file goes either way. A crash seen once on a busy
# machine is then more than a line from the C library.
showCrash() {
  local status=$gameStatus state="" core
  if [ -z "$status" ]; then
    [ -n "$gamePid" ] || return 0
    if kill -0 "$gamePid" 2>/dev/null; then
      # Not reaped yet: it has ended only if it is a zombie.
      read -r _ _ state _ 2>/dev/null <"/proc/$gamePid/stat" || true
      [ "$state" = Z ] || return 0
    fi
    status=0
    wait "$gamePid" 2>/dev/null || status=$?
  fi
  [ "$status" -gt 128 ] 2>/dev/null || return 0
  echo "--- the game died of signal $(( status - 128 ))" >&2
  for core in "${gameCores[@]}"; do
    [ -f "$core" ] && [ "$core" -nt "$work/started" ] || continue
    if command -v gdb >/dev/null; then
      echo "--- every thread's stack from its core file:" >&2
      timeout 120 gdb -batch -nx -ex 'thread apply all bt' "$game" "$core" 2>/dev/null |
        grep -E '^(Thread |#)' >&2 || true
    fi
    rm -f "$core"
    break
  done
}

cleanUp() {
  showCrash
  for pid in $gamePid $wmPid $xPid; do
    kill "$pid" 2>/dev/null || true
  done
  # SDL turns SIGTERM into a quit request, which a game stuck outside its loop never takes.
  for _ in $(seq 1 40); do
    alive=""
    for pid in $gamePid $wmPid $xPid; do
      kill -0 "$pid" 2>/dev/null && alive=1
    done
    [ -z "$alive" ] && break
    sleep 0.05
  done
  for pid in $gamePid $wmPid $xPid; do
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanUp EXIT
trap 'exit 1' TERM INT HUP

# showLiveGame: when the game still runs at a failure, what it is doing: every thread's stack and the game's
# state, read by gdb from the running process (if gdb is there and may attach). A game that stopped taking
# keys on a busy machine is then more than a still picture.
showLiveGame() {
  [ -n "$gamePid" ] && kill -0 "$gamePid" 2>/dev/null || return 0
  command -v gdb >/dev/null || return 0
  echo "--- the focus is on window $(xdotool getwindowfocus 2>/dev/null || echo none)," \
    "the game's is ${window:-not known}; the running game's threads, its state and its keys:" >&2
  timeout 120 gdb -batch -nx -p "$gamePid" -ex 'thread apply all bt 12' -ex 'print active' \
    -ex 'print game' -ex "print '(anonymous namespace)::latch'" "$game" 2>&1 |
    grep -E '^(Thread |#|\$[0-9])' >&2 || true
}

fail() {
  echo "FAIL: $*" >&2
  showLiveGame
  if [ -s "$work/stderr" ]; then
    echo "--- the game's stderr:" >&2
    grep -v '^ALSA lib' "$work/stderr" >&2 || true
  fi
  exit 1
}

# startX SCREEN: an Xvfb of the given WIDTHxHEIGHTxDEPTH on the first free display.
startX() {
  # -noreset: the server would otherwise restart, refusing connections meanwhile, whenever its last client
  # leaves, as the question box does just before the game connects for its window.
  # Removed first: the background start empties the file in its own time, which could leave an earlier
  # server's number there for the wait below to read.
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
  xPid=$!
  # Waits are generous and end as soon as their condition holds: a busy machine starts slowly.
  for _ in $(seq 1 600); do
    [ -s "$work/display" ] && break
    kill -0 "$xPid" 2>/dev/null || break
    sleep 0.05
  done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
}

# startWindowManager [OPTION...]: a real window manager, whose close request is what a title bar's close
# button sends; the options go to openbox.
startWindowManager() {
  openbox --sm-disable "$@" >/dev/null 2>&1 &
  wmPid=$!
  for _ in $(seq 1 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  fail "the window manager did not start"
}

# startGame [FOLDER [ARGUMENT...]]: runs the game with FOLDER (default or empty: beside the game, where Data/
# lies) as its working folder and the ARGUMENTs as its command line, its stdout kept in $work/stdout and its
# stderr in $work/stderr. Should it crash, it dumps its core there for showCrash.
startGame() {
  local folder=${1:-$gameDir}
  shift || true
  gameStatus=""
  : >"$work/started"
  (cd "$folder" && { ulimit -c unlimited 2>/dev/null || true; } && exec "$game" "$@") 2>"$work/stderr" >"$work/stdout" &
  gamePid=$!
  # The kernel names the file core, or core.PID.
  gameCores=("$folder/core.$gamePid" "$folder/core")
}

# findWindow NAME: the id of the mapped window titled exactly NAME, or nothing. awk reads the whole tree:
# leaving early would end xwininfo by SIGPIPE, which pipefail turns into a failure of the whole run.
findWindow() {
  xwininfo -root -tree 2>/dev/null | awk -v name=" \"$1\": " '!found && index($0, name) { print $1; found = 1 }'
}

# waitWindow NAME: waits up to a minute for the window titled NAME and prints its id.
waitWindow() {
  local id=""
  for _ in $(seq 1 1200); do
    id=$(findWindow "$1")
    if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable'; then
      echo "$id"
      return 0
    fi
    kill -0 "$gamePid" 2>/dev/null || fail "the game ended while waiting for the window \"$1\""
    sleep 0.05
  done
  fail "no window \"$1\" appeared"
}

# press WINDOW KEY: focuses the window and holds the key down for a moment, as a finger would.
press() {
  timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  xdotool keydown "$2"
  sleep 0.15
  xdotool keyup "$2"
}

# expectLine TEXT: the game wrote exactly this line to stderr (waits up to 30 s for it).
expectLine() {
  for _ in $(seq 1 600); do
    grep -qxF -- "$1" "$work/stderr" 2>/dev/null && return 0
    sleep 0.05
  done
  fail "expected the line \"$1\" on stderr"
}

# expectLineStarting TEXT: the game wrote a line that starts with this text to stderr (waits up to 30 s).
expectLineStarting() {
  for _ in $(seq 1 600); do
    awk -v start="$1" 'index($0, start) == 1 { found = 1 } END { exit !found }' "$work/stderr" 2>/dev/null &&
      return 0
    sleep 0.05
  done
  fail "expected a line starting \"$1\" on stderr"
}

# failureBox LINE [CAUSE]: the message box of LINE ("CAPTION: text") is up after the game window has gone,
# the line is on stderr, with " (CAUSE)" after it where CAUSE is given ("*" for any cause), and Return
# dismisses the box.
failureBox() {
  local box
  box=$(waitWindow "${1%%: *}")
  if [ "${2:-}" = "*" ]; then
    expectLineStarting "$1 ("
  elif [ -n "${2:-}" ]; then
    expectLine "$1 ($2)"
  else
    expectLine "$1"
  fi
  [ -z "$(findWindow Mirvalde)" ] || fail "the game window was still there when \"$1\" came"
  press "$box" Return
}

# waitExit SECONDS: waits for the game to end within SECONDS and puts its exit status in gameStatus.
waitExit() {
  local limit=$(( $1 * 20 ))
  for _ in $(seq 1 "$limit"); do
    if ! kill -0 "$gamePid" 2>/dev/null; then
      gameStatus=0
      wait "$gamePid" || gameStatus=$?
      gamePid=""
      return 0
    fi
    sleep 0.05
  done
  fail "the game did not end within $1 s"
}

# expectExitZero SECONDS
expectExitZero() {
  waitExit "$1"
  [ "$gameStatus" = 0 ] || fail "the game ended with status $gameStatus"
}

# expectFailedStart SECONDS: the game ends within SECONDS with status 1, as a start that failed does.
expectFailedStart() {
  waitExit "$1"
  [ "$gameStatus" = 1 ] || fail "the failed start ended with status $gameStatus, not 1"
}

# geometry WINDOW: "X Y WIDTH HEIGHT" of the window's client area, X and Y on the screen.
geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $NF }
    /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF }
    /^ *Height:/ { h = $NF }
    END { print x, y, w, h }'
}

# answerStartQuestion KEY: waits for the start-up question and answers it with Return (Yes) or Escape (No).
answerStartQuestion() {
  local box
  box=$(waitWindow "Start FullScreen?")
  # A box that is mapped but not yet taking keys lets the first press go by: press until it is no longer on
  # the screen. An answered box may linger unmapped for a while; a second press then would go to whatever
  # comes next, so only a box still shown is pressed again.
  for _ in 1 2 3 4 5; do
    press "$box" "$1"
    for _ in $(seq 1 50); do
      xwininfo -id "$box" 2>/dev/null | grep -q IsViewable || return 0
      sleep 0.1
    done
    echo "the start-up question took no $1; pressing again"
  done
  fail "the start-up question took no answer"
}

# escapeGame: ESC held down in the game window until the game has ended, with status 0 (within 30 s, which
# only a hung game needs).
escapeGame() {
  timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  xdotool keydown Escape
  expectExitZero 30
  xdotool keyup Escape
}
