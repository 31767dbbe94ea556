#!/usr/bin/env bash
# A game played by keys: the fourth title entry, level 0 solved, the intro of level 1, the pause menu's
# restart and title, then level 4's password on the password page; ESC ends it with status 0.
source "$(dirname "${BASH_SOURCE[0]}")/play_common.bash"

startX 1024x768x24
fingerprints title:0 title:2 title:3 play:0 intro:1 play:1 pause:1:0 pause:1:1 pause:1:3 \
  password password:KESOV:4 play:4
startPlaying
expectScreen title:0

# LEFT turns the carousel to the next entry: three steps to the fourth, "new game".
taps Left 3 0.45
expectScreen title:3
tap space
expectScreen play:0

# Level 0: up, push the stone right, round the top to the second stone, push it down, push the first
# stone back left, then down onto the exit.
for key in Up Right Up Up Right Right Down Down Left Down Down; do tap "$key" 0.35; done
# The clap plays to its end before the intro shows.
expectScreen intro:1 10
tap space
expectScreen play:1

# A step to the left, then the pause menu's "restart" puts the ball back on its start cell.
tap Left 0.4
tap space
expectScreen pause:1:0
tap Down
expectScreen pause:1:1
tap space
expectScreen play:1

# "title": UP from "resume" wraps round to it.
tap space
tap Up
expectScreen pause:1:3
tap space
expectScreen title:0

# The password page (two steps left to entry 2), level 4's code KESOV, and its intro.
taps Left 2 0.45
expectScreen title:2
tap space
expectScreen password
taps Up 10 0.2
tap Right 0.2
taps Up 4 0.2
tap Right 0.2
taps Down 8 0.2
tap Right 0.2
taps Down 12 0.2
tap Right 0.2
taps Down 5 0.2
expectScreen password:KESOV:4
# The intro of level 4 comes next, but it ends on SPACE down whether or not the press was taken before:
# the press that closed the page, still held on the intro's first frame, goes straight on into play.
tap space
expectScreen play:4

escapeGame "$window"
echo "play-through: passed"
