# Helpers for the play runs: the start-up helpers, plus keys pressed as a player would and checks that the
# game window shows a given screen. Sourced by tests/e2e/play_*.sh after the game's path ($1).
#
# The game sees every press, even one that falls between two frames, and takes a second step if a key is
# held too long (150 ms on the password page, 200 ms in the pause menu and for a move, 300 ms on the
# carousel): a press here is a tap between two frames. Every step is checked on the screen; a press that
# the game still missed (the window without the focus, say) is made again, and says so in the log.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

# Mesa's software renderer draws with one thread: on a busy machine a frame then waits for one core, not
# for all of them.
export LP_NUM_THREADS=1

shots="$gameDir/mirvalde-screenshots"
[ -x "$shots" ] || fail "the screenshot tool is not built beside the game"
# Pictures of a failed check are kept here for a look.
keep="$gameDir/e2e-pictures"
window=""

# fingerprints SCREEN...: the steady pixels of each screen in the 640 x 480 window, made before the game
# starts (the tool opens a window of its own).
fingerprints() {
  timeout 300 "$shots" fingerprint "$work/fp" 640x480 "$@" >/dev/null || fail "cannot make the screens' fingerprints"
}

# startPlaying: the game started, the start-up question answered No, the window focused.
startPlaying() {
  startGame
  answerStartQuestion Escape
  window=$(waitWindow Mirvalde)
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}

# tap KEY REST: KEY down and up again while the game is stopped, then REST seconds of rest. xdotool returns
# only when the X server has taken both, so the game, once it goes on, finds both in its queue and takes them
# before it draws again: its key latch makes that one frame see the key held, and no later frame does. The
# press is taken once, however busy the machine. A hold timed between the down and the up is not so: there
# xdotool's up (after its sleeps and two exchanges with the X server) reached the game as much as 0.8 s
# late, and a move that has ended by then starts again, which no picture of the board can tell from two
# presses.
tap() {
  local status=0
  kill -STOP "$gamePid" 2>/dev/null || true
  xdotool key --delay 0 "$1" || status=$?
  kill -CONT "$gamePid" 2>/dev/null || true
  [ "$status" = 0 ] || fail "xdotool could not press $1"
  sleep "$2"
}

# dump NAME: the game window into $work/NAME.xwd.
dump() {
  xwd -silent -id "$window" >"$work/$1.xwd" 2>/dev/null || fail "cannot dump the game window"
}

# shows SCREEN: the window shows SCREEN now.
shows() {
  dump seen
  "$shots" compare "$work/fp/${1//:/-}.fp" "$work/seen.xwd" "$work/diff.png" >"$work/compare" 2>&1
}

# waitScreen SCREEN SECONDS: the window shows SCREEN within SECONDS.
waitScreen() {
  local tries=$(( $2 * 5 ))
  for _ in $(seq 1 "$tries"); do
    kill -0 "$gamePid" 2>/dev/null || fail "the game ended while $1 was expected"
    shows "$1" && return 0
    sleep 0.2
  done
  return 1
}

# expectScreen SCREEN [SECONDS]: the window shows SCREEN within SECONDS (default 15), or the run fails with
# the picture seen and the wrong pixels kept.
expectScreen() {
  if waitScreen "$1" "${2:-15}"; then
    echo "on screen: $1"
    return 0
  fi
  mkdir -p "$keep"
  "$shots" convert "$work/seen.xwd" "$keep/${1//:/-}-seen.png" 2>/dev/null || true
  cp "$work/diff.png" "$keep/${1//:/-}-diff.png" 2>/dev/null || true
  fail "$1 is not on screen: $(cat "$work/compare") (pictures in $keep)"
}

# go KEY FROM TO [OVER BACK]: KEY pressed on screen FROM until the window shows TO. A press the game missed
# is made again; one it took twice, which shows OVER, is taken back with BACK.
go() {
  local key=$1 from=$2 to=$3 over=${4:-} back=${5:-}
  for try in 1 2 3; do
    tap "$key" 0.1
    if waitScreen "$to" 15; then
      echo "$key: $to"
      # A menu takes no press sooner than its step delay (at most 200 ms) after the last step, and a tap is
      # held for one frame only: the next press waits until that time has surely passed since this step was
      # drawn.
      sleep 0.3
      return 0
    fi
    if [ -n "$over" ] && shows "$over"; then
      echo "the game took $key twice on $from; back with $back"
      go "$back" "$over" "$to"
      return 0
    fi
    shows "$from" || expectScreen "$to" 0
    echo "the game missed a $key on $from; pressing again"
  done
  fail "$key never took $from to $to"
}

# changed SCREEN A B: the pictures A and B differ where SCREEN is steady.
changed() {
  "$shots" differ "$work/fp/$1.fp" "$work/$2.xwd" "$work/$3.xwd" >/dev/null
}

# restsAfter SCREEN: the picture in $work/after.xwd has begun a step; waits until it has come to rest. Two
# dumps prove a rest only when a frame was drawn between them (the backdrop drifts in every frame, so the
# whole picture differs) and they agree where SCREEN is steady: on a busy machine a frame can take longer
# than the pause between two dumps, and two dumps of one frame of a rolling ball would stand still. At
# least a tenth of a second apart: the frames the two dumps show are then at least a frame or at least half
# that time apart, in which a rolling ball moves a quarter of a cell or more.
restsAfter() {
  local screen=$1
  for _ in $(seq 1 900); do
    sleep 0.1
    dump rest
    cmp -s "$work/after.xwd" "$work/rest.xwd" && continue
    changed "$screen" after rest || return 0
    mv "$work/rest.xwd" "$work/after.xwd"
  done
  fail "the picture never came to rest"
}

# begin SCREEN KEY: KEY pressed until the picture changes where SCREEN is steady, for steps to a picture that
# has no fingerprint (a ball that has rolled, say). A key after which nothing changed was missed and is
# pressed again.
begin() {
  local screen=${1//:/-} key=$2
  dump before
  for try in 1 2 3; do
    tap "$key" 0.1
    for _ in $(seq 1 75); do
      dump after
      changed "$screen" before after && return 0
      sleep 0.2
    done
    echo "the game missed a $key; pressing again"
  done
  fail "nothing changed after $key"
}

# change SCREEN KEY: the step begun, and then waited for until the picture has come to rest again: a key
# pressed while the ball still rolls is not taken.
change() {
  begin "$@"
  restsAfter "${1//:/-}"
}

# roll BOARD KEY...: one move of one cell per key on the level whose start screen is BOARD (play:LEVEL).
roll() {
  local board=$1 key
  shift
  for key in "$@"; do change "$board" "$key"; done
}

# letterAfter LETTER STEPS: the letter STEPS places on in the alphabet (Z wraps round to A).
letterAfter() {
  local n=$(( ($(printf '%d' "'$1") - 65 + $2 + 52) % 26 + 65 ))
  printf "\\x$(printf %x "$n")"
}

# dialPlan LETTERS CURSOR CODE: "KEY SCREEN OVER BACK" lines that dial CODE on the password page from
# LETTERS with the cursor on slot CURSOR: the key, the page it leads to, the page a second step would lead
# to, and the key that takes that second step back. The cursor ends on the fifth slot dialled.
dialPlan() {
  local letters=$1 cursor=$2 code=$3 i j k have want up key back step count next over
  for (( i = 0; i < 5; i++ )); do
    k=$(( (cursor + i) % 5 ))
    have=$(( $(printf '%d' "'${letters:k:1}") - 65 ))
    want=$(( $(printf '%d' "'${code:k:1}") - 65 ))
    up=$(( (want - have + 26) % 26 ))
    if (( up <= 13 )); then key=Up; back=Down; step=1; count=$up; else key=Down; back=Up; step=-1; count=$(( 26 - up )); fi
    for (( j = 0; j < count; j++ )); do
      next=$(letterAfter "${letters:k:1}" "$step")
      over=$(letterAfter "$next" "$step")
      echo "$key password:${letters:0:k}$next${letters:k+1}:$k password:${letters:0:k}$over${letters:k+1}:$k $back"
      letters="${letters:0:k}$next${letters:k+1}"
    done
    (( i < 4 )) && echo "Right password:$letters:$(( (k + 1) % 5 )) password:$letters:$(( (k + 2) % 5 )) Left"
  done
  return 0
}

# dialScreens LETTERS CURSOR CODE: every page the dialling passes or may overshoot to, for the fingerprints.
dialScreens() {
  dialPlan "$@" | awk '{ print $2; print $3 }' | sort -u
}

# dial LETTERS CURSOR CODE: the dialling done, each step checked.
dial() {
  local from="password:$1:$2" key to over back
  while read -r key to over back; do
    go "$key" "$from" "$to" "$over" "$back" >/dev/null
    from=$to
  done < <(dialPlan "$@")
  expectScreen "$from"
}
