#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package build/mirvalde_<version>_<arch>.deb.
# Install it with `sudo apt install ./build/mirvalde_*.deb`; the menu entry then starts the game.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/install-deps.sh"
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j "$jobs"
cd "$root/build"
cpack -G DEB
ls "$root"/build/mirvalde_*.deb
