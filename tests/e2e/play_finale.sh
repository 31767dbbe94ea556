#!/usr/bin/env bash
# The last level reached by its password, its whole board shown, and won by keys: the final screen, SPACE back
# to the title on the entry last chosen, the same password taken again after the final screen, and ESC on the
# final screen.
source "$(dirname "${BASH_SOURCE[0]}")/play_common.bash"

# The moves that win level 33: the stored solution, or else the level tool's solver.
solutions="$(dirname "${BASH_SOURCE[0]}")/../level_solutions.inc"
moves=$(sed -n 's/^{ *33, *"\([udlrUDLR]*\)" *},.*/\1/p' "$solutions" 2>/dev/null || true)
if [ -z "$moves" ] && [ -x "$gameDir/tools/levels/mirvalde-levels" ]; then
  moves=$("$gameDir/tools/levels/mirvalde-levels" solve --moves 33 | tail -n1 | tr -d ' ')
fi
[[ "$moves" =~ ^[udlrUDLR]+$ ]] || fail "no solution of level 33 to play"

# winLastLevel: the moves played as arrow keys, one cell per press; the last one rolls onto the exit, and
# the applause and the final screen after it never stand still as the board did.
winLastLevel() {
  local i keys=()
  for (( i = 0; i < ${#moves}; i++ )); do
    case ${moves:i:1} in
      u|U) keys+=(Up) ;; d|D) keys+=(Down) ;; l|L) keys+=(Left) ;; r|R) keys+=(Right) ;;
    esac
  done
  roll play:33 "${keys[@]:0:${#keys[@]}-1}"
  begin play:33 "${keys[-1]}"
}

startX 1024x768x24
fingerprints title:0 title:1 title:2 password:AAAAA:0 $(dialScreens AAAAA 0 KALEM) intro:33 play:33 final
startPlaying
expectScreen title:0

# KALEM, level 33's code, on the password page; the press that closes the page shows the intro, the next
# one begins the level.
go Left title:0 title:1
go Left title:1 title:2
go space title:2 password:AAAAA:0
dial AAAAA 0 KALEM
go space password:KALEM:4 intro:33
go space intro:33 play:33
# The game's 640 x 480 window shows level 33's board whole: its picture is the fingerprint's, whose board
# keeps off the window's outermost rows and columns.
"$shots" whole "$work/fp/play-33.fp" || fail "level 33's board reaches the window's edge"
winLastLevel
expectScreen final 30

# SPACE leads back to the carousel, on entry 2 where the menu last stood; the code still holds.
go space final title:2
go space title:2 password:KALEM:4
go space password:KALEM:4 intro:33
go space intro:33 play:33
winLastLevel
expectScreen final 30
escapeGame "$window"
echo "last level and final screen: passed"
