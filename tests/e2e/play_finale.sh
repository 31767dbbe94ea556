#!/usr/bin/env bash
# The last level reached by its password and won by keys: the final screen, SPACE back to the title on
# the entry last chosen, the same password taken again after the final screen, and ESC on the final screen.
source "$(dirname "${BASH_SOURCE[0]}")/play_common.bash"

# The moves that win level 33: the stored solution, or else the level tool's solver.
solutions="$(dirname "${BASH_SOURCE[0]}")/../level_solutions.inc"
moves=$(sed -n 's/^{ *33, *"\([udlrUDLR]*\)" *},.*/\1/p' "$solutions" 2>/dev/null || true)
if [ -z "$moves" ] && [ -x "$gameDir/tools/levels/mirvalde-levels" ]; then
  moves=$("$gameDir/tools/levels/mirvalde-levels" solve --moves 33 | tail -n1 | tr -d ' ')
fi
[[ "$moves" =~ ^[udlrUDLR]+$ ]] || fail "no solution of level 33 to play"

# winLastLevel: the moves played as arrow keys, one cell per tap.
winLastLevel() {
  local i key
  for (( i = 0; i < ${#moves}; i++ )); do
    case ${moves:i:1} in
      u|U) key=Up ;; d|D) key=Down ;; l|L) key=Left ;; r|R) key=Right ;;
    esac
    tap "$key" 0.33
  done
}

startX 1024x768x24
fingerprints title:0 title:2 password password:KALEM:4 play:33 final
startPlaying
expectScreen title:0

# KALEM, level 33's code, from AAAAA; the cursor ends on the fifth letter.
taps Left 2 0.45
tap space
expectScreen password
taps Up 10 0.2
tap Right 0.2
tap Right 0.2
taps Up 11 0.2
tap Right 0.2
taps Up 4 0.2
tap Right 0.2
taps Up 12 0.2
expectScreen password:KALEM:4
# The press that closes the page also ends the intro, so play starts at once.
tap space
expectScreen play:33
winLastLevel
expectScreen final 15

# SPACE leads back to the carousel, on entry 2 where the menu last stood; the code still holds.
tap space 0.5
expectScreen title:2
tap space
expectScreen password:KALEM:4
tap space
expectScreen play:33
winLastLevel
expectScreen final 15
escapeGame "$window"
echo "last level and final screen: passed"
