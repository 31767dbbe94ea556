# Helpers for the installed game's runs, on top of startup_common.bash: the game started the way a menu
# starts it, from an installed tree. Sourced by tests/e2e/install_launch.sh and package_deb.sh.

# launchFromMenu ROOT BIN PROGRAM FOLDER: runs the Exec command of ROOT/share/applications/mirvalde.desktop
# from / with ROOT/BIN first on PATH, in an X server of its own; the started process itself must be the
# installed game ROOT/PROGRAM (the launcher hands it over), running in ROOT/FOLDER, and end with status 0
# on ESC.
launchFromMenu() {
  local root=$1 bin=$2 program=$3 folder=$4 command window
  command=$(sed -n 's/^Exec=//p' "$root/share/applications/mirvalde.desktop")
  [ -n "$command" ] || fail "the menu entry has no Exec line"
  startX 1024x768x24
  (cd / && PATH="$root/$bin:$PATH" exec $command) 2>"$work/stderr" >/dev/null &
  gamePid=$!
  answerStartQuestion Escape
  window=$(waitWindow Mirvalde)
  sleep 0.5
  kill -0 "$gamePid" 2>/dev/null || fail "the game ended by itself"
  [ "$(readlink "/proc/$gamePid/exe")" = "$root/$program" ] ||
    fail "the started process is $(readlink "/proc/$gamePid/exe"), not the installed game"
  [ "$(readlink "/proc/$gamePid/cwd")" = "$root/$folder" ] ||
    fail "the game runs in $(readlink "/proc/$gamePid/cwd"), not its installed folder"
  escapeGame "$window"
  [ -z "$(findWindow Mirvalde)" ] || fail "the window outlived the game"
  kill "$xPid" 2>/dev/null || true
  wait "$xPid" 2>/dev/null || true
  xPid=""
}

# skipSanitizerBuild WHAT: ends the run with status 77 when the game is built with AddressSanitizer, whose
# programs are for the test runs, not for installing.
skipSanitizerBuild() {
  # grep reads all of nm's output: with -q it would stop early and fail the pipe.
  if nm "$game" 2>/dev/null | grep ' __asan_init$' >/dev/null; then
    echo "$1: skipped, the game is built with AddressSanitizer"
    exit 77
  fi
}
