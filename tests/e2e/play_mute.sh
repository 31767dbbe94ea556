#!/usr/bin/env bash
# Sound off and on, heard through SDL's disk audio driver, which writes what the game plays to a file:
# --mute starts silent, M turns the sound on and off again, and the cues of the carousel's turns are heard
# only while the sound is on.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

# audibleBytes FILE [FROM]: how many bytes past the first FROM of the audio written are not silence.
audibleBytes() {
  tail -c +"$(( ${2:-0} + 1 ))" "$1" | tr -d '\000' | wc -c
}

# turns N: N steps of the carousel, each with its cue, and time for the cue to be written.
turns() {
  for _ in $(seq 1 "$1"); do
    press "$window" Left
    sleep 0.4
  done
}

startX 1024x768x24
export SDL_AUDIODRIVER=disk

# Muted from the start: the turns are played unheard.
export SDL_DISKAUDIOFILE="$work/muted.raw"
startGame "" --windowed --mute
window=$(waitWindow Mirvalde)
turns 3
escapeGame "$window"
[ -s "$work/muted.raw" ] || fail "the disk driver wrote no audio"
[ "$(audibleBytes "$work/muted.raw")" = 0 ] || fail "--mute: the turns were heard"
echo "passed: --mute"

# Heard as ever, then M: unheard, then M again: heard.
export SDL_DISKAUDIOFILE="$work/switched.raw"
startGame "" --windowed
window=$(waitWindow Mirvalde)
turns 2
[ "$(audibleBytes "$work/switched.raw")" -gt 0 ] || fail "the turns were not heard without --mute"
press "$window" m
sleep 0.5
offAt=$(stat -c %s "$work/switched.raw")
turns 3
onAt=$(stat -c %s "$work/switched.raw")
[ "$(head -c "$onAt" "$work/switched.raw" | audibleBytes /dev/stdin "$offAt")" = 0 ] ||
  fail "after M the turns were still heard"
press "$window" m
turns 2
escapeGame "$window"
ls -l "$work"/*.raw
[ "$(audibleBytes "$work/switched.raw" "$onAt")" -gt 0 ] || fail "after M again the turns were not heard"
echo "mute: passed"
