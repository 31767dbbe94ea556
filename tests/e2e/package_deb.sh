#!/usr/bin/env bash
# The Debian package: cpack makes it from this build (built already; nothing is rebuilt) into a scratch
# folder, and lintian, Debian's own checker, finds no error and no warning in it. Its control fields name
# the package and its section; its Depends is computed from the game's libraries and covers every library
# the game loads; its files are root's, and lie in Debian's places for a game: the command in /usr/games,
# the program alone in /usr/lib/games/mirvalde, Data/ in /usr/share/games/mirvalde. dpkg installs it into
# a scratch root (unpacked with dpkg-deb when not run as root), where the menu entry's command starts the
# packaged game in the folder of Data/ and ESC ends it; dpkg removes it, then purges it, and neither a
# file of it nor dpkg's record of it is left.
# Skipped (status 77) for a sanitizer build: its game is for the test runs, not for a package.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"
source "$(dirname "${BASH_SOURCE[0]}")/install_common.bash"

skipSanitizerBuild package
for tool in cpack dpkg dpkg-deb objdump lintian; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh)"
done

out="$work/package"
(cd "$gameDir" && cpack -G DEB -B "$out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$out"/mirvalde_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single mirvalde_*.deb: ${debs[*]}"
deb=${debs[0]}

# Errors and warnings fail the run; info tags are shown in the log.
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian" 2>"$work/lintian.err" ||
  { cat "$work/lintian" "$work/lintian.err" >&2; fail "lintian found errors or warnings in the package"; }
[ -s "$work/lintian" ] && { echo "lintian's notes:"; cat "$work/lintian"; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = mirvalde ] || fail "the package is called $(field Package)"
[ "$(field Section)" = games ] || fail "the package is in section $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "the package is for $(field Architecture)"
# dpkg-shlibdeps gives each package the least version that has the symbols the game calls: libc6 has one.
field Depends | grep -q 'libc6 (>= [0-9]' || fail "the Depends is not the computed one: $(field Depends)"
# The packages named, alternatives too, without their versions.
depends=" $(field Depends | sed 's/([^)]*)//g' | tr -d ' ' | tr ',|' '  ') "
# Every dependency is a package of this system, and each library the game links, or opens through SDL
# (libGL.so.1 for the GL context), belongs to one of them.
for package in $depends; do
  dpkg-query -W "$package" >/dev/null 2>&1 || fail "Depends names $package, which is no installed package here"
done
for lib in $(objdump -p "$game" | awk '$1 == "NEEDED" { print $2 }') libGL.so.1; do
  owners=$(dpkg -S "/*/$lib" 2>/dev/null | sed 's/[:,].*//' | sort -u)
  [ -n "$owners" ] || fail "no package of this system holds $lib"
  covered=""
  for owner in $owners; do
    case "$depends" in *" $owner "*) covered=1 ;; esac
  done
  [ -n "$covered" ] || fail "Depends ($depends) has none of $lib's packages: $owners"
done

dpkg-deb -c "$deb" >"$work/contents"
awk '$2 != "root/root" { bad = 1; print } END { exit bad }' "$work/contents" >&2 || fail "files in the package not owned by root"
for path in ./usr/games/mirvalde ./usr/lib/games/mirvalde/mirvalde ./usr/share/applications/mirvalde.desktop \
            ./usr/share/metainfo/org.example.mirvalde.metainfo.xml ./usr/share/man/man6/mirvalde.6.gz \
            ./usr/share/doc/mirvalde/copyright ./usr/share/doc/mirvalde/changelog.gz \
            ./usr/share/icons/hicolor/48x48/apps/mirvalde.png ./usr/share/icons/hicolor/256x256/apps/mirvalde.png \
            ./usr/share/icons/hicolor/scalable/apps/mirvalde.svg; do
  awk -v p="$path" '$6 == p { found = 1 } END { exit !found }' "$work/contents" || fail "the package lacks $path"
done
# Outside /usr/share, only the command and the program; the program's folder holds nothing else.
archFiles=$(awk '$1 !~ /^d/ && $6 !~ /^\.\/usr\/share\// { print $6 }' "$work/contents" | sort | tr '\n' ' ')
[ "$archFiles" = "./usr/games/mirvalde ./usr/lib/games/mirvalde/mirvalde " ] ||
  fail "outside /usr/share the package holds: $archFiles"
dataFiles=$(awk '$6 ~ /^\.\/usr\/share\/games\/mirvalde\/Data\/./ { n++ } END { print n + 0 }' "$work/contents")
[ "$dataFiles" = "$(ls "$gameDir/Data" | wc -l)" ] || fail "the package holds $dataFiles files of Data/"
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/mirvalde/copyright >"$work/copyright"
head -n1 "$work/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' &&
  grep -qx 'License: Expat' "$work/copyright" || fail "the copyright file is not the machine-readable one with its licence"

root="$work/root"
if [ "$(id -u)" = 0 ]; then
  # A dpkg database of its own: the scratch root knows no other package, hence --force-depends.
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
  touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
  dpkg --root="$root" --force-depends --log="$work/dpkg.log" -i "$deb" >"$work/dpkg.out" 2>&1 ||
    { cat "$work/dpkg.out" >&2; fail "dpkg -i into the scratch root failed"; }
  dpkg-query --root="$root" -W -f='${Status}' mirvalde | grep -q 'install ok installed' || fail "dpkg does not list the package as installed"
else
  echo "package: not root, so the package is unpacked with dpkg-deb -x rather than installed with dpkg"
  dpkg-deb -x "$deb" "$root"
fi
[ "$(ls "$root/usr/share/games/mirvalde/Data" | wc -l)" = "$dataFiles" ] || fail "the unpacked Data/ is incomplete"
launchFromMenu "$root/usr" games lib/games/mirvalde/mirvalde share/games/mirvalde

if [ "$(id -u)" = 0 ]; then
  dpkg --root="$root" --log="$work/dpkg.log" -r mirvalde >"$work/dpkg.out" 2>&1 || { cat "$work/dpkg.out" >&2; fail "dpkg -r failed"; }
  # Only dpkg's own database may remain: the package's folders go with its files.
  left=$(find "$root" -mindepth 1 -maxdepth 1 ! -name var)
  [ -z "$left" ] || fail "removing the package left behind: $left"
  dpkg --root="$root" --log="$work/dpkg.log" -P mirvalde >"$work/dpkg.out" 2>&1 || { cat "$work/dpkg.out" >&2; fail "dpkg -P failed"; }
  left=$(find "$root" -mindepth 1 -maxdepth 1 ! -name var; find "$root/var/lib/dpkg/info" -name 'mirvalde*')
  [ -z "$left" ] || fail "purging the package left behind: $left"
  status=$(dpkg-query --root="$root" -W -f='${db:Status-Abbrev}' mirvalde 2>/dev/null || true)
  [ -z "$status" ] || [ "$status" = "un " ] || fail "after the purge dpkg still lists the package as \"$status\""
fi
echo "Debian package: passed"
