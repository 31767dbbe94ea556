#!/usr/bin/env bash
# A game played by keys: the fourth title entry, level 0 solved, the intro of level 1, the pause menu's
# restart and title, then level 4's password on the password page; ESC ends it with status 0. The next start
# has kept level 4: its password is dialled on the password page. There a code is typed, with a mistake
# taken back by Backspace, and Enter takes it: the intro of level 3. The intro after the win says how it went,
# a first best; in a third start Tab shows the counter line, and level 0 won again the same way has the
# record kept from the first game as its best.
source "$(dirname "${BASH_SOURCE[0]}")/play_common.bash"

startX 1024x768x24
fingerprints title:0 title:1 title:2 title:3 play:0 intro:1:3:11 play:1 pause:1:0 pause:1:1 pause:1:3 \
  password:AAAAA:0 $(dialScreens AAAAA 0 KESOV) intro:4 play:4 password:KESOV:0 password:MOLUT:0 intro:3 \
  play:0:counter intro:1:3:11:3:11 intro:1:3:11:3:9
startPlaying
expectScreen title:0

# LEFT turns the carousel to the next entry: three steps to the fourth, "new game".
go Left title:0 title:1
go Left title:1 title:2
go Left title:2 title:3
go space title:3 play:0

# Level 0: up, push the stone right, round the top to the second stone, push it down, push the first
# stone back left, then down onto the exit; the clap plays to its end before the intro shows.
roll play:0 Up Right Up Up Right Right Down Down Left Down Down
expectScreen intro:1:3:11 30
go space intro:1:3:11 play:1

# The pause menu on "resume", then "restart"; after a step to the left, "restart" puts the ball back on
# its start cell, turned as at the start.
go space play:1 pause:1:0
go Down pause:1:0 pause:1:1
go space pause:1:1 play:1
roll play:1 Left
change play:1 space
change pause:1:0 Down
change pause:1:1 space
expectScreen play:1

# "title": UP from "resume" wraps round to it.
go space play:1 pause:1:0
go Up pause:1:0 pause:1:3
go space pause:1:3 title:0

# The password page (two steps left to entry 2) and level 4's code, KESOV. The press that closes the page
# brings up the intro of level 4 with its password; only a new press begins the level.
go Left title:0 title:1
go Left title:1 title:2
go space title:2 password:AAAAA:0
dial AAAAA 0 KESOV
go space password:KESOV:4 intro:4
go space intro:4 play:4

escapeGame "$window"
# Level 4 reached, the counter as it was, and level 0's win, 11 moves and 3 pushes, as its record.
[ "$(head -3 "$XDG_STATE_HOME/mirvalde/progress")" = "$(printf 'mirvalde progress 2\nlevel 4\ncounter off')" ] &&
  [ "$(sed -n '4,$p' "$XDG_STATE_HOME/mirvalde/progress")" = "best 0 3 11" ] ||
  fail "the progress file holds: $(cat "$XDG_STATE_HOME/mirvalde/progress")"

startPlaying
expectScreen title:0
go Left title:0 title:1
go Left title:1 title:2
go space title:2 password:KESOV:0
# Typed as a person types: each key down and up, one after another. The M is a letter here, not the mute.
xdotool type --delay 120 molux
xdotool key --delay 120 BackSpace t
expectScreen password:MOLUT:0
xdotool key Return
expectScreen intro:3
escapeGame "$window"

startPlaying
expectScreen title:0
go Left title:0 title:1
go Left title:1 title:2
go Left title:2 title:3
go space title:3 play:0
go Tab play:0 play:0:counter
tap Tab 0.3
roll play:0 Up Right Up Up Right Right Down Down Left Down Down
expectScreen intro:1:3:11:3:11 30
shows intro:1:3:11:3:9 && fail "the intro shows a best the game never had"
escapeGame "$window"
echo "play-through: passed"
