#!/usr/bin/env bash
# The game started with one of its standard streams closed: it opens /dev/null in that place before anything
# else, so no later file takes the number. With stderr closed, the X connection would take descriptor 2 and
# every stderr line would go into the X protocol stream; the teardown's sync would then wait for ever.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

# startClosing DESCRIPTOR FOLDER: the game started in FOLDER, windowed, with DESCRIPTOR closed. The other
# two streams go where startGame sends them.
startClosing() {
  local descriptor=$1 folder=$2
  gameStatus=""
  : >"$work/started"
  case "$descriptor" in
    0) (cd "$folder" && exec "$game" --windowed 0<&- 2>"$work/stderr" >"$work/stdout") & ;;
    1) (cd "$folder" && exec "$game" --windowed 1>&- 2>"$work/stderr" </dev/null) & ;;
    2) (cd "$folder" && exec "$game" --windowed 2>&- >"$work/stdout" </dev/null) & ;;
  esac
  gamePid=$!
  gameCores=("$folder/core.$gamePid" "$folder/core")
}

# nullAt DESCRIPTOR: the running game holds /dev/null at DESCRIPTOR.
nullAt() {
  [ "$(readlink "/proc/$gamePid/fd/$1")" = /dev/null ] ||
    fail "descriptor $1 is $(readlink "/proc/$gamePid/fd/$1" || echo closed), not /dev/null"
}

startX 1024x768x24

for descriptor in 0 1 2; do
  startClosing "$descriptor" "$gameDir"
  window=$(waitWindow Mirvalde)
  nullAt "$descriptor"
  press "$window" Right
  escapeGame "$window"
  echo "passed: descriptor $descriptor closed"
done

# Stderr closed and a picture that is no bitmap: the reader's box, then the failure's, each answered, and
# the game ends as a failed start does.
badPicture=$work/bad-picture
mkdir -p "$badPicture/Data"
for file in "$gameDir"/Data/*; do
  ln -s "$file" "$badPicture/Data/$(basename "$file")"
done
rm "$badPicture/Data/Egypth.bmp"
printf BMxx >"$badPicture/Data/Egypth.bmp"
startClosing 2 "$badPicture"
for caption in Error ERROR; do
  box=$(waitWindow "$caption")
  nullAt 2
  press "$box" Return
  for _ in $(seq 1 100); do
    xwininfo -id "$box" >/dev/null 2>&1 || break
    sleep 0.05
  done
done
expectFailedStart 30
echo "passed: stderr closed and a bad picture"
echo "closed standard streams: passed"
