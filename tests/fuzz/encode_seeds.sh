#!/usr/bin/env bash
# The wave fuzzer's seeds in the other formats the mixer knows: the seed tone encoded by Debian's own
# encoders into Ogg Vorbis, Opus, FLAC and MP3. The game must refuse each, whatever name it has.
#   encode_seeds.sh WAVE FOLDER
set -euo pipefail
wave=$1
folder=$2
oggenc --quiet -q 0 -o "$folder/tone-vorbis.ogg" "$wave"
opusenc --quiet --bitrate 16 "$wave" "$folder/tone.opus"
flac --silent --force -o "$folder/tone.flac" "$wave"
lame --quiet -b 32 "$wave" "$folder/tone.mp3"
