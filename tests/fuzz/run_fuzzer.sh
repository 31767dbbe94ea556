#!/usr/bin/env bash
# One bounded fuzzing run: FUZZER KIND FOLDER SECONDS [extra libFuzzer options]. Mutates the seeds of
# FOLDER/seeds/KIND (bmp or wav) for SECONDS, keeping what it finds in FOLDER/corpus/KIND; any crash, leak,
# timeout or memory blow-up fails the run and leaves its input in FOLDER/artifacts/.
set -euo pipefail
fuzzer=$1
kind=$2
folder=$3
seconds=$4
shift 4
seeds="$folder/seeds/${kind/wave/wav}"
corpus="$folder/corpus/$kind"
artifacts="$folder/artifacts"
[ -d "$seeds" ] || { echo "no seed corpus in $seeds" >&2; exit 1; }
mkdir -p "$corpus" "$artifacts"
# Every input is one file the game could find in Data/. A bitmap is as long as the biggest seed, a title
# sphere; a wave reaches past the longest cue that is let through at the lowest rate (two minutes of 16-bit
# stereo at 4,000 Hz, 1,920,044 bytes), so both sides of the decoding bound are tried at every shape.
# One input may take 10 s and 2 GB at most.
max_len=400000
[ "$kind" = wave ] && max_len=2000000
exec "$fuzzer" "$corpus" "$seeds" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
  -artifact_prefix="$artifacts/$kind-" -print_final_stats=1 "$@"
