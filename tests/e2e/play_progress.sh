#!/usr/bin/env bash
# With progress kept from an earlier game: New game after a look at the how-to-play page starts level 0 in
# play, though closing the page finds the kept level's code dialled on the password page. Then back to the
# title and on to the kept level by its code, whose pause menu has the exit sign under the password.
source "$(dirname "${BASH_SOURCE[0]}")/play_common.bash"

startX 1024x768x24
fingerprints title:0 help title:3 play:0 pause:0:0 pause:0:3 title:1 title:2 password:DUMEL:0 intro:5 play:5 \
  pause:5:0
mkdir -p "$XDG_STATE_HOME/mirvalde"
printf 'mirvalde progress 1\nlevel 5\n' >"$XDG_STATE_HOME/mirvalde/progress"

startPlaying
expectScreen title:0
go space title:0 help
go space help title:0
go Right title:0 title:3
go space title:3 play:0
echo "New game after the how-to-play page, with progress kept: level 0 in play"

go space play:0 pause:0:0
go Up pause:0:0 pause:0:3
go space pause:0:3 title:0
go Left title:0 title:1
go Left title:1 title:2
go space title:2 password:DUMEL:0
go space password:DUMEL:0 intro:5
go space intro:5 play:5
go space play:5 pause:5:0
escapeGame "$window"
echo "progress kept, New game and the kept level's pause menu: passed"
