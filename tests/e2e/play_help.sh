#!/usr/bin/env bash
# Help for a stuck player, played by keys on level 1 after level 0 is won: H marks the next push, the mark
# goes when the ball moves, and H after that push marks the next one; U takes the push back. A push that
# loses the level brings up the warning with the keys that mend it, and U, Backspace and R each mend it.
# ESC ends the game with status 0, the worker joined whatever it was doing.
source "$(dirname "${BASH_SOURCE[0]}")/play_common.bash"

startX 1024x768x24
fingerprints title:0 title:3 play:0 intro:1 play:1 play:1:hint play:1:l play:1:lD play:1:lD:hint play:1:lDb \
  play:1:D play:1:Db
startPlaying
expectScreen title:0
go Right title:0 title:3
go space title:3 play:0
roll play:0 Up Right Up Up Right Right Down Down Left Down Down
expectScreen intro:1 30
go space intro:1 play:1

# The hint: the stone on the left to be pushed down from the cell above it. A roll ends the mark; the push
# it asked for, then H again: the next one. U takes the push back, and the mark with it (the ball keeps the
# roll of the push, as a back leaves it); R starts the level again.
go h play:1 play:1:hint
roll play:1:hint Left
expectScreen play:1:l
go Down play:1:l play:1:lD
go h play:1:lD play:1:lD:hint
go u play:1:lD:hint play:1:lDb
go r play:1:lDb play:1

# The middle stone pushed down before the exit: the level is lost, and the warning says so at once. Each of
# the keys it names brings back a board that can be won, and the warning goes.
go Down play:1 play:1:D
go BackSpace play:1:D play:1:Db
go r play:1:Db play:1
go Down play:1 play:1:D
go u play:1:D play:1:Db
go r play:1:Db play:1
go Down play:1 play:1:D
go r play:1:D play:1

# A search under way when the game ends: H on a lost board, then ESC at once.
go Down play:1 play:1:D
tap h 0
escapeGame "$window"
echo "help: passed"
