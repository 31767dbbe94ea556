#!/usr/bin/env bash
# Installs the Debian packages that Mirvalde needs, and nothing more:
#   scripts/install-deps.sh          building and playing
#   scripts/install-deps.sh --tests  building and playing, and everything the test suite runs
# Fast and quiet when everything is already there.
set -euo pipefail

packages=(
  # build
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-mixer-dev
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  # Xlib's header, for the X error handlers (the library itself is the one SDL loads)
  libx11-dev
  # asset generator: glyphs come from a real font, review pictures are PNG
  libfreetype-dev fonts-dejavu-core libpng-dev
  # the Debian package (scripts/package.sh): cpack finds the programs with file, and dpkg-shlibdeps
  # computes their dependencies
  file dpkg-dev
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(
    # tests
    libgtest-dev xvfb xauth xdotool x11-utils
    # the X server's bitmap fonts: without them SDL cannot draw a message box under Xvfb
    xfonts-base
    # a real window manager for the close-button run, and the tool that asks it to close a window
    openbox wmctrl
    # xwd, which dumps the game window for the play runs' screen checks
    x11-apps
    # sanitizers, fuzzing and memcheck
    clang libclang-rt-14-dev valgrind
    # the encoders that make the wave fuzzer's seeds in the other formats the mixer reads
    vorbis-tools opus-tools flac lame
    # the stack of every thread from the core file of a game that crashes during an end-to-end run
    gdb
    # installing and packaging: the checkers of the menu entry, of the AppStream file and of the package
    # (lintian), the manual page's renderer
    desktop-file-utils appstream lintian groff-base
  )
fi

# One query for all: installed packages print "ii", missing ones nothing (and an error and a failing status,
# which we do not need).
installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null | awk '$1 == "ii" { print $2 }' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
