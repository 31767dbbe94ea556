#!/usr/bin/env bash
# The real game started on bad files in Data/: a missing bitmap (or a dangling link, a link loop, no Data/ at
# all) ends the game with "Initialization Failed." after the window is gone (in full screen too), its one
# stderr line naming the file and the reason; a broken one first gets the reader's own "Error" box, and so
# do a pipe, an endless device and a huge file under a bitmap's name; broken and missing waves, pipes, devices and huge files, waves far
# too long and a MIDI song under theirs, leave it silent but playing, started as quickly and in as little
# memory as ever. A failed start ends with status 1, a played one with 0.
source "$(dirname "${BASH_SOURCE[0]}")/startup_common.bash"

# dataWith NAME: a folder whose Data/ holds links to the game's files, for one case to spoil.
dataWith() {
  local folder="$work/$1"
  mkdir -p "$folder/Data"
  for file in "$gameDir"/Data/*; do
    ln -s "$file" "$folder/Data/$(basename "$file")"
  done
  echo "$folder"
}

# spoil FOLDER FILE BYTES...: FILE replaced by the given bytes (printf escapes).
spoil() {
  rm -f "$1/Data/$2"
  printf "$3" >"$1/Data/$2"
}

# failsWith FOLDER ANSWER LINE...: the game started in FOLDER shows these boxes in turn, each closed with
# Return; the last is "Initialization Failed.", shown when the game window is already gone, with its cause
# on its line. A LINE that starts with "=" is a stderr line that comes with no box.
failsWith() {
  local folder=$1 answer=$2
  shift 2
  startGame "$folder"
  answerStartQuestion "$answer"
  for line in "$@"; do
    if [ "${line:0:1}" = "=" ]; then
      expectLine "${line:1}"
      continue
    fi
    local caption=${line%%: *}
    box=$(waitWindow "$caption")
    expectLine "$line"
    if [ "${line%% (*}" = "ERROR: Initialization Failed." ]; then
      [ -z "$(findWindow Mirvalde)" ] || fail "the game window was still there when \"$line\" came"
    fi
    press "$box" Return
    # The next box must not be this one again.
    for _ in $(seq 1 100); do
      xwininfo -id "$box" >/dev/null 2>&1 || break
      sleep 0.05
    done
  done
  expectFailedStart 30
  [ "$(grep -c . "$work/stderr")" = $# ] || fail "more messages than expected: $(cat "$work/stderr")"
  echo "passed: $(basename "$folder")"
}

startX 1024x768x24

# A picture that cannot be opened at all names itself and the reason in one line, with no box of its own.
missingLast=$(dataWith missing-last)
rm "$missingLast/Data/Egypth.bmp"
failsWith "$missingLast" Escape "ERROR: Initialization Failed. (cannot open Data/Egypth.bmp: No such file or directory)"

missingMiddle=$(dataWith missing-exit-sign)
rm "$missingMiddle/Data/Exit.bmp"
failsWith "$missingMiddle" Escape "ERROR: Initialization Failed. (cannot open Data/Exit.bmp: No such file or directory)"

danglingLink=$(dataWith dangling-link)
ln -sf nowhere.bmp "$danglingLink/Data/Lagerk.bmp"
failsWith "$danglingLink" Escape "ERROR: Initialization Failed. (cannot open Data/Lagerk.bmp: No such file or directory)"

linkLoop=$(dataWith link-loop)
ln -sf Kugel5.bmp.2 "$linkLoop/Data/Kugel5.bmp"
ln -sf Kugel5.bmp "$linkLoop/Data/Kugel5.bmp.2"
failsWith "$linkLoop" Escape "ERROR: Initialization Failed. (cannot open Data/Kugel5.bmp: Too many levels of symbolic links)"

noData=$work/no-data
mkdir -p "$noData"
failsWith "$noData" Escape "ERROR: Initialization Failed. (cannot open Data/Mask.bmp: No such file or directory)"

# The game's own Kugel3.bmp with its header size set to 13, and a bitmap that holds text.
oddHeader=$(dataWith odd-header)
rm "$oddHeader/Data/Kugel3.bmp"
{ head -c 14 "$gameDir/Data/Kugel3.bmp"; printf '\x0d'; tail -c +16 "$gameDir/Data/Kugel3.bmp"; } \
  >"$oddHeader/Data/Kugel3.bmp"
failsWith "$oddHeader" Escape "Error: Unknown DIB file format." \
  "ERROR: Initialization Failed. (cannot read Data/Kugel3.bmp)"

textFile=$(dataWith text-file)
spoil "$textFile" Mask.bmp 'this is not a picture\n'
failsWith "$textFile" Escape "Error: Failed to open DIB file Data/Mask.bmp. " \
  "ERROR: Initialization Failed. (cannot read Data/Mask.bmp)"

# Whatever is no regular file is never read: a pipe would hold the existence check for ever, and an endless
# device or a huge file would be read into memory to the end. Each gets the reader's message for a file it
# cannot open.
pipeBitmap=$(dataWith pipe-bitmap)
rm "$pipeBitmap/Data/Exit.bmp"
mkfifo "$pipeBitmap/Data/Exit.bmp"
failsWith "$pipeBitmap" Escape "Error: Failed to open DIB file Data/Exit.bmp. " \
  "ERROR: Initialization Failed. (cannot read Data/Exit.bmp)"

zeroBitmap=$(dataWith zero-bitmap)
ln -sf /dev/zero "$zeroBitmap/Data/Kugel3.bmp"
failsWith "$zeroBitmap" Escape "Error: Failed to open DIB file Data/Kugel3.bmp. " \
  "ERROR: Initialization Failed. (cannot read Data/Kugel3.bmp)"

# 1 GiB, sparse: it takes no room on the disk.
hugeBitmap=$(dataWith huge-bitmap)
rm "$hugeBitmap/Data/Schrift.bmp"
cp "$gameDir/Data/Schrift.bmp" "$hugeBitmap/Data/Schrift.bmp"
truncate -s 1G "$hugeBitmap/Data/Schrift.bmp"
failsWith "$hugeBitmap" Escape "Error: Failed to open DIB file Data/Schrift.bmp. " \
  "ERROR: Initialization Failed. (cannot read Data/Schrift.bmp)"

# peakMegabytes: the game's peak resident memory so far, in MiB.
peakMegabytes() {
  awk '/^VmHWM:/ { print int($2 / 1024) }' "/proc/$gamePid/status"
}

# playsSilently FOLDER WHAT: the game started in FOLDER comes up, takes a turn of the carousel and a page,
# and says nothing: the sounds it cannot play are silence. Sets $window.
playsSilently() {
  startGame "$1"
  answerStartQuestion Escape
  window=$(waitWindow Mirvalde)
  press "$window" Left
  press "$window" space
  sleep 0.5
  grep -q . "$work/stderr" && fail "$2 said something: $(cat "$work/stderr")"
  return 0
}

# Cues that are pipes, endless devices or huge files: the question comes as soon as ever, the game plays,
# silent, and its memory stays what the game itself needs (some 150 MiB; reading the huge file alone
# would take 1 GiB).
oddWaves=$(dataWith odd-waves)
rm "$oddWaves/Data/music.wav" "$oddWaves/Data/radar1.wav"
mkfifo "$oddWaves/Data/music.wav"
ln -sf /dev/zero "$oddWaves/Data/Choose.wav"
ln -sf /dev/urandom "$oddWaves/Data/clap.wav"
truncate -s 1G "$oddWaves/Data/radar1.wav"
playsSilently "$oddWaves" "odd waves"
peak=$(peakMegabytes)
[ "$peak" -lt 600 ] || fail "the game took $peak MiB with odd files under the cues' names"
escapeGame "$window"
echo "passed: $(basename "$oddWaves") ($peak MiB at most)"

# Cues the mixer would once decode without end: 16 MiB of 8-bit mono at 300 Hz, which decoded to some 9.8 GB
# and crashed in the conversion; as much at 2000 Hz (2 GB, 10 s to start); the same at 4000 Hz, 70 minutes,
# past the two minutes a cue may last; and a MIDI song of 44 bytes whose tempo makes it last for days. Each
# is refused from its header: the game plays on, silent there, in the memory it needs without them.
longWaves=$(dataWith long-waves)
lowRateWave() {  # lowRateWave RATE FILE: 16 MiB of 8-bit mono at RATE
  python3 -c "import struct,sys;n=16*1024*1024-44;r=int(sys.argv[1]);sys.stdout.buffer.write(b'RIFF'+struct.pack('<I',36+n)+b'WAVEfmt '+struct.pack('<IHHIIHH',16,1,1,r,r,1,8)+b'data'+struct.pack('<I',n)+bytes(n))" "$1" >"$2"
}
rm "$longWaves/Data/Choose.wav" "$longWaves/Data/clap.wav" "$longWaves/Data/music.wav" "$longWaves/Data/radar1.wav"
lowRateWave 300 "$longWaves/Data/Choose.wav"
lowRateWave 2000 "$longWaves/Data/music.wav"
lowRateWave 4000 "$longWaves/Data/clap.wav"
spoil "$longWaves" radar1.wav 'MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\x16\0\xff\x51\x03\xff\xff\xff\0\x90\x3c\x64\xff\xff\xff\x7f\x80\x3c\0\0\xff\x2f\0'
playsSilently "$longWaves" "long waves"
# The turn and the page have played their (silent) cues; the game still takes keys, and its memory stays
# that of the game alone (some 150 MiB, a little over 400 under the sanitizers; the MIDI song alone grew by
# 40 MB a second, and the 70 minutes at 4000 Hz would decode to 740 MB).
press "$window" Right
sleep 1
peak=$(peakMegabytes)
[ "$peak" -lt 600 ] || fail "the game took $peak MiB with long cues"
escapeGame "$window"
echo "passed: $(basename "$longWaves") ($peak MiB at most)"

# Broken and missing waves: the game starts, draws, takes its keys and ends on ESC as always.
waves=$(dataWith waves)
spoil "$waves" clap.wav ''
spoil "$waves" music.wav 'RIFF\x24\x00\x00\x00WAVEfmt '
spoil "$waves" Choose.wav 'not a wave at all'
rm "$waves/Data/radar1.wav"
ln -sf "$gameDir/Data/Mask.bmp" "$waves/Data/metaldrag.wav"
playsSilently "$waves" "broken waves"
escapeGame "$window"
echo "passed: $(basename "$waves")"

# Full screen, on a display that has its mode: the display is given back before the message shows.
kill "$xPid"
wait "$xPid" 2>/dev/null || true
xPid=""
startX 800x600x24
failsWith "$missingLast" Return "ERROR: Initialization Failed. (cannot open Data/Egypth.bmp: No such file or directory)"
echo "bad data at start-up: passed"
