#!/usr/bin/env bash
# With progress kept from an earlier game: New game after a look at the how-to-play page starts level 0 in
# play, though closing the page finds the kept level's code dialled on the password page.
source "$(dirname "${BASH_SOURCE[0]}")/play_common.bash"

startX 1024x768x24
fingerprints title:0 help title:3 play:0
mkdir -p "$XDG_STATE_HOME/mirvalde"
printf 'mirvalde progress 1\nlevel 5\n' >"$XDG_STATE_HOME/mirvalde/progress"

startPlaying
expectScreen title:0
go space title:0 help
go space help title:0
go Right title:0 title:3
go space title:3 play:0
escapeGame "$window"
echo "New game after the how-to-play page, with progress kept: passed"
