#!/usr/bin/env bash
# A game whose window is unmapped or minimized waits for events instead of spinning: over a few seconds it
# takes next to no CPU time (a loop that polls takes most of a core), and once the window is back the
# title screen is drawn again as before.
source "$(dirname "${BASH_SOURCE[0]}")/play_common.bash"

startX 1024x768x24
fingerprints title:0
# Without the window manager's sliding of a window to and from its icon, which now and then leaves a
# restored window below the screen.
cat >"$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><animateIconify>no</animateIconify></theme>
</openbox_config>
XML
startWindowManager --config-file "$work/rc.xml"
startPlaying
expectScreen title:0

# cpuShare SECONDS: the game's CPU time over SECONDS of wall time, in thousandths of one core.
cpuShare() {
  local hz ticks0 ticks1 start end
  hz=$(getconf CLK_TCK)
  ticks0=$(awk '{ print $14 + $15 }' "/proc/$gamePid/stat")
  start=$(date +%s%N)
  sleep "$1"
  ticks1=$(awk '{ print $14 + $15 }' "/proc/$gamePid/stat")
  end=$(date +%s%N)
  echo $(( (ticks1 - ticks0) * 1000 * 1000000000 / hz / (end - start) ))
}

# idleWhile HOW: the window taken off the screen by HOW has the game use under a tenth of a core, a margin
# no busy machine reaches for a game that waits, and far below what a polling loop takes.
idleWhile() {
  sleep 0.5  # the window event reaches the game
  local share
  share=$(cpuShare 3)
  echo "$1: $share/1000 of a core"
  [ "$share" -lt 100 ] || fail "the game took $share/1000 of a core while $1"
}

echo "shown: $(cpuShare 1)/1000 of a core"

xdotool windowunmap "$window"
idleWhile unmapped
xdotool windowmap "$window"
waitWindow Mirvalde >/dev/null
expectScreen title:0

place=$(geometry "$window")
xdotool windowminimize "$window"
idleWhile minimized
# The window manager gives the window back, at its place, when asked to activate it.
xdotool windowactivate "$window"
for _ in $(seq 1 100); do
  [ "$(geometry "$window")" = "$place" ] && break
  sleep 0.05
done
[ "$(geometry "$window")" = "$place" ] || fail "the window did not come back to $place: $(geometry "$window")"
expectScreen title:0

escapeGame "$window"
echo "hidden and minimized: passed"
