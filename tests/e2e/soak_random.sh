#!/usr/bin/env bash
# The real game under random handling for a while: keys mashed and held, the window resized to odd sizes,
# hidden and shown, the focus taken away and given back, first on a bare X server, then under a window
# manager that minimises and restores it. All along it must keep drawing; at the end ESC ends it with
# status 0 and nothing of it is left running.
#   MIRVALDE_E2E_SOAK_SECONDS (default 70) how long, MIRVALDE_E2E_SOAK_SEED the random sequence
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

seconds=${MIRVALDE_E2E_SOAK_SECONDS:-70}
seed=${MIRVALDE_E2E_SOAK_SEED:-$(( $(date +%s) % 32768 ))}
RANDOM=$seed
echo "soak: $seconds s, seed $seed"
# Mesa's software renderer draws with one thread, so a busy machine slows the frames less.
export LP_NUM_THREADS=1

keys=(Left Right Up Down space Prior Next)
# Sizes a player can drag a window to, and some no one can: X allows no side of 0, which xdotool turns
# into 1; the widest and the tallest are far past the screen.
sizes=("1 1" "640 0" "2 480" "640 1" "30000 24" "24 8000" "3000 2000" "333 77" "640 480" "800 600")
declare -A done=()
other=""
otherPid=""

note() { done[$1]=$(( ${done[$1]:-0} + 1 )); }

alive() {
  kill -0 "$gamePid" 2>/dev/null || fail "the game ended (seed $seed)"
}

focusGame() {
  xdotool windowfocus "$window" 2>/dev/null || true
}

# pick N: a random number from 0 to N-1.
pick() { echo $(( RANDOM % $1 )); }

# randomSleep MAX_MS
randomSleep() { sleep "$(printf '0.%03d' $(( RANDOM % $1 )))"; }

mapped() { xwininfo -id "$window" 2>/dev/null | grep -q IsViewable; }

# stillDrawing: two pictures of the window a moment apart differ (the backdrop drifts on every screen).
# Only where the window is mapped and of a size whose picture shows enough of the backdrop.
stillDrawing() {
  mapped || return 0
  local w h
  read -r _ _ w h < <(geometry "$window")
  [ "$w" -ge 64 ] && [ "$h" -ge 64 ] && [ $(( w * h )) -le 4000000 ] || return 0
  local first second
  for _ in $(seq 1 30); do
    first=$(xwd -silent -id "$window" 2>/dev/null | md5sum)
    sleep 0.3
    second=$(xwd -silent -id "$window" 2>/dev/null | md5sum)
    [ "$first" != "$second" ] && { note "drawing checked"; return 0; }
  done
  fail "the picture stood still for 9 s at $w x $h (seed $seed)"
}

mashKey() {
  local key=${keys[$(pick ${#keys[@]})]}
  focusGame
  xdotool keydown "$key"
  if [ "$(pick 4)" = 0 ]; then
    local second=${keys[$(pick ${#keys[@]})]}
    xdotool keydown "$second"
    randomSleep 400
    xdotool keyup "$second"
  fi
  randomSleep 600
  xdotool keyup "$key"
  note "keys"
}

resizeOddly() {
  local size=${sizes[$(pick ${#sizes[@]})]}
  # shellcheck disable=SC2086
  xdotool windowsize "$window" $size 2>/dev/null || true
  sleep 0.2
  local got
  got=$(geometry "$window" | awk '{ print $3 "x" $4 }')
  note "resized to $got"
}

# hideAndShow: without a window manager, unmapping the window is what minimising does to it (SDL reports
# it minimised and the game stops drawing); with one, the manager iconifies it and restores it.
hideAndShow() {
  if [ -n "$wmPid" ]; then
    xdotool windowminimize "$window" 2>/dev/null || true
    note "minimised"
  else
    xdotool windowunmap "$window" 2>/dev/null || true
    note "unmapped"
  fi
  # Keys pressed while the window is gone are not the game's.
  [ "$(pick 2)" = 0 ] && xdotool key space
  randomSleep 900
  alive
  if [ -n "$wmPid" ]; then
    xdotool windowactivate "$window" 2>/dev/null || xdotool windowmap "$window" 2>/dev/null || true
  else
    xdotool windowmap "$window" 2>/dev/null || true
  fi
  sleep 0.2
}

# focusAway: another client's window takes the keyboard focus for a while, and gets some keys.
focusAway() {
  xdotool windowfocus "$other" 2>/dev/null || true
  [ "$(pick 2)" = 0 ] && xdotool key Left Up space
  randomSleep 700
  focusGame
  note "focus away and back"
}

soakFor() {
  local until=$(( $(date +%s) + $1 ))
  while [ "$(date +%s)" -lt "$until" ]; do
    alive
    case $(pick 20) in
      0 | 1) resizeOddly ;;
      2) hideAndShow ;;
      3) focusAway ;;
      4 | 5) stillDrawing ;;
      *) mashKey ;;
    esac
  done
}

startX 1280x1024x24
# The game in a session of its own: whatever it starts shares that session, so what is left of it shows.
(cd "$gameDir" && exec setsid "$game") 2>"$work/stderr" >/dev/null &
gamePid=$!
answerStartQuestion Escape
window=$(waitWindow Mirvalde)
xmessage -geometry +700+600 "another program" >/dev/null 2>&1 &
otherPid=$!
other=$(waitWindow xmessage)
focusGame
stillDrawing

# Half the time on the bare server, half under a window manager.
soakFor $(( seconds / 2 ))
startWindowManager
sleep 0.5
soakFor $(( seconds - seconds / 2 ))

# Back to a plain window with the focus: it still draws, and ESC ends it.
if [ -n "$wmPid" ]; then xdotool windowactivate "$window" 2>/dev/null || true; fi
xdotool windowmap "$window" 2>/dev/null || true
xdotool windowsize "$window" 640 480
sleep 0.3
alive
stillDrawing
focusGame
xdotool keydown Escape
# A win in the last moments holds the game for the applause before it sees ESC.
waitExit 60
xdotool keyup Escape
[ "$gameStatus" = 0 ] || fail "the game ended with status $gameStatus (seed $seed)"
left=$(ps -o pid=,args= -s "$gamePid" 2>/dev/null || true)
[ -z "$left" ] || fail "processes of the game were left running: $left"
kill "$otherPid" 2>/dev/null || true

summary=""
for what in "${!done[@]}"; do summary+="$what ${done[$what]}, "; done
echo "soak: ${summary%, }"
echo "random handling: passed (seed $seed)"
