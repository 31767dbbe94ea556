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
# Every input is one file the game could find in Data/: the biggest seeds (a title sphere, the applause)
# set the length; one input may take 10 s and 2 GB at most.
exec "$fuzzer" "$corpus" "$seeds" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=400000 \
  -artifact_prefix="$artifacts/$kind-" -print_final_stats=1 "$@"
