#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from build/, where its Data/ folder lies; options go
# to the game (scripts/play.sh --windowed).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/install-deps.sh"
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j "$jobs" --target mirvalde data
cd "$root/build"
exec ./mirvalde "$@"
