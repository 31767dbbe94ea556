#!/usr/bin/env bash
# The installed game: `cmake --install` of this build into a scratch prefix lays out the game beside its
# Data/, the launcher, the menu entry, the icons, the AppStream file and the manual page; the entry and the
# AppStream file validate, the manual page renders without a warning; the entry's command, run from / with
# the prefix's bin/ on PATH, starts the game in its installed folder, and ESC ends it with status 0; the
# launcher hands its options to the game.
# Skipped (status 77) for a sanitizer build: its game is for the test runs, not for installing.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"
source "$(dirname "${BASH_SOURCE[0]}")/install_common.bash"

skipSanitizerBuild install
for tool in desktop-file-validate appstreamcli groff; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh)"
done

prefix="$work/prefix"
cmake --install "$gameDir" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
gameFolder="$prefix/lib/mirvalde"

[ -x "$prefix/bin/mirvalde" ] || fail "no launcher bin/mirvalde"
[ -x "$gameFolder/mirvalde" ] || fail "no game in lib/mirvalde/"
for file in share/applications/mirvalde.desktop share/metainfo/org.example.mirvalde.metainfo.xml share/man/man6/mirvalde.6; do
  [ -f "$prefix/$file" ] || fail "no $file"
done
# Data/ holds exactly the build's pictures and sounds, byte for byte.
installed=$(cd "$gameFolder/Data" && ls)
built=$(cd "$gameDir/Data" && ls)
[ "$installed" = "$built" ] || fail "the installed Data/ holds other files than the build's: $installed"
for file in $installed; do
  cmp -s "$gameFolder/Data/$file" "$gameDir/Data/$file" || fail "Data/$file differs from the build's"
done
# Each icon is a PNG of its folder's size, with an alpha channel (colour type 6) for its rounded corners.
for side in 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${side}x${side}/apps/mirvalde.png"
  [ -f "$icon" ] || fail "no ${side}x${side} icon"
  read -r w0 w1 w2 w3 h0 h1 h2 h3 depth type < <(od -An -tu1 -j16 -N10 "$icon")
  [ "$(( (w0 << 24) | (w1 << 16) | (w2 << 8) | w3 )) $(( (h0 << 24) | (h1 << 16) | (h2 << 8) | h3 ))" = "$side $side" ] ||
    fail "the ${side}x${side} icon has another size"
  [ "$depth $type" = "8 6" ] || fail "the ${side}x${side} icon is not 8-bit RGBA"
done
svg="$prefix/share/icons/hicolor/scalable/apps/mirvalde.svg"
[ -f "$svg" ] || fail "no scalable icon"
head -n1 "$svg" | grep -q '^<svg xmlns="http://www.w3.org/2000/svg"' && [ "$(tail -n1 "$svg")" = "</svg>" ] ||
  fail "the scalable icon is not a whole SVG document"

desktop="$prefix/share/applications/mirvalde.desktop"
desktop-file-validate "$desktop" >"$work/validate" 2>&1 || { cat "$work/validate" >&2; fail "desktop-file-validate refused the entry"; }
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.mirvalde.metainfo.xml" >"$work/validate" 2>&1 ||
  { cat "$work/validate" >&2; fail "appstreamcli refused the metainfo"; }
grep -qx 'Categories=Game;LogicGame;' "$desktop" || fail "the entry is not in Game;LogicGame;"
iconName=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$prefix/share/icons/hicolor/48x48/apps/$iconName.png" ] || fail "the entry's icon \"$iconName\" is not installed"
groff -man -Tutf8 -ww -z "$prefix/share/man/man6/mirvalde.6" >"$work/validate" 2>&1
[ ! -s "$work/validate" ] || { cat "$work/validate" >&2; fail "the manual page renders with warnings"; }

# A launcher whose prefix lacks the game's folder, or the game in it, says so on one line and ends with 1.
for case in "no-folder:cannot enter the game's folder" "no-game:no game in"; do
  bare="$work/${case%%:*}"
  mkdir -p "$bare/bin"
  cp "$prefix/bin/mirvalde" "$bare/bin/"
  [ "${case%%:*}" = no-game ] && mkdir -p "$bare/lib/mirvalde"
  status=0
  "$bare/bin/mirvalde" >/dev/null 2>"$bare/stderr" || status=$?
  [ "$status" = 1 ] || fail "the launcher with ${case%%:*} ended with status $status"
  [ "$(wc -l <"$bare/stderr")" = 1 ] && grep -qF "mirvalde: ${case#*:}" "$bare/stderr" ||
    fail "the launcher with ${case%%:*} said: $(cat "$bare/stderr")"
done

# The launcher hands its command line to the game: the game's own version line, and a misuse's status 2.
version=$("$prefix/bin/mirvalde" --version) || fail "the launcher's --version ended with status $?"
[ "$version" = "$("$gameDir/mirvalde" --version)" ] || fail "the launcher's --version printed: $version"
status=0
"$prefix/bin/mirvalde" --version >/dev/full 2>/dev/null || status=$?
[ "$status" = 1 ] || fail "the launcher's --version into a full disk ended with status $status, not 1"
status=0
"$prefix/bin/mirvalde" --bogus >/dev/null 2>"$work/misuse" || status=$?
[ "$status" = 2 ] && grep -q "^mirvalde: unrecognized option '--bogus'" "$work/misuse" ||
  fail "the launcher's --bogus ended with status $status, saying: $(cat "$work/misuse")"

# The menu's way in: the entry's command, found on PATH, from a folder that is not the game's.
launchFromMenu "$prefix" bin lib/mirvalde/mirvalde lib/mirvalde
echo "installed game: passed"
