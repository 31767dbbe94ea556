#!/usr/bin/env bash
# A key released while Alt is held, or while another window has the keyboard, comes up: the carousel that
# LEFT turns comes to rest on one entry instead of spinning on.
source "$(dirname "${BASH_SOURCE[0]}")/play_common.bash"

# restsOnAnEntry WHAT FROM: within 10 s the carousel shows an entry other than FROM, the one it stood on when
# LEFT went down (on a busy machine the first pictures may come before the turn has begun), and still shows it
# over the next 1.5 s, in which a held LEFT would have turned it five times. Sets `rested` to that entry.
restsOnAnEntry() {
  local entry=""
  for _ in $(seq 1 50); do
    for n in 0 1 2 3; do
      [ "$n" != "$2" ] && shows "title:$n" && entry=$n && break 2
    done
    sleep 0.2
  done
  [ -n "$entry" ] || fail "$1: the carousel never turned and came to rest"
  for _ in 1 2 3 4 5; do
    sleep 0.3
    shows "title:$entry" || fail "$1: the carousel went on turning"
  done
  rested=$entry
  echo "$1: at rest on entry $entry"
}

startX 1024x768x24
fingerprints title:0 title:1 title:2 title:3
startPlaying
expectScreen title:0

xdotool keydown Left keydown alt keyup Left keyup alt
restsOnAnEntry "LEFT released with Alt held" 0

# Alt+Tab: the keyboard goes to another window with LEFT and Alt still down, and comes back.
xlogo -geometry 100x100+900+600 &
otherPid=$!
other=$(waitWindow xlogo)
xdotool keydown Left keydown alt
sleep 0.2
xdotool windowfocus --sync "$other" 2>/dev/null || xdotool windowfocus "$other"
xdotool keyup Left keyup alt
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
restsOnAnEntry "LEFT released in another window" "$rested"
escapeGame "$window"
kill "$otherPid"
wait "$otherPid" 2>/dev/null || true
echo "released keys: passed"
