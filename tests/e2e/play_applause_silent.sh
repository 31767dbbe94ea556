#!/usr/bin/env bash
# The applause with no sound device: the audio driver named in the environment cannot open, and the won
# level's applause still holds the game for the length of its file (2 s) before the intro comes.
source "$(dirname "${BASH_SOURCE[0]}")/play_common.bash"

startX 1024x768x24
fingerprints title:0 title:3 play:0 intro:1
export SDL_AUDIODRIVER=no-such-driver
startPlaying
go Right title:0 title:3
go space title:3 play:0
roll play:0 Up Right Up Up Right Right Down Down Left Down
# The winning move is taken as the game goes on after the tap; the intro can come no sooner than the move's
# 0.2 s and the applause's 2 s later, however fast the machine.
start=$(date +%s%N)
tap Down 0
expectScreen intro:1 30
heldMs=$(( ($(date +%s%N) - start) / 1000000 ))
echo "the intro came $heldMs ms after the winning move"
[ "$heldMs" -ge 2000 ] || fail "with no sound device the applause held the game for less than its 2 s"
escapeGame "$window"
echo "applause without a sound device: passed"
