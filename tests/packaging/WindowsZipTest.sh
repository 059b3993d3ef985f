#!/usr/bin/env bash
# WindowsZipTest.sh BUILD_DIR VERSION SAMPLES_DIR
# The zip of the Windows build, unpacked into a fresh Wine prefix on a display
# of its own: tolvexc.exe shows its version and converts a sample, Tolvex.exe
# opens its window and ends when asked to close it, and Wine reports no
# missing DLL on the way.
set -euo pipefail
build=$1 version=$2 samples=$3
scratch=$(mktemp -d)
xvfb_pid=""
cleanup() {
  WINEPREFIX=$scratch/prefix wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/packages" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$scratch/cpack.log")"
unzip -q "$scratch/packages/Tolvex-$version-win64.zip" -d "$scratch"
programs=$scratch/Tolvex-$version-win64
listing=$(cd "$programs" && ls | tr '\n' ' ')
[ "$listing" = "License.txt ReadMe.txt Tolvex.exe tolvexc.exe " ] || fail "the zip holds: $listing"
grep -q "^Tolvex $version for Windows" "$programs/ReadMe.txt" || fail "the read-me names no version $version"
grep -q 'MIT License' "$programs/License.txt" || fail "License.txt holds no licence"

fifo=$scratch/display
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 30 number <"$fifo"
export DISPLAY=":$number" WINEPREFIX=$scratch/prefix WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
# Errors of the module loader only: a missing DLL is one.
export WINEDEBUG=-all,err+module
wineboot -i </dev/null >/dev/null 2>&1

cd "$scratch"
shown=$(wine "$programs/tolvexc.exe" --version 2>>wine.log)
[ "$shown" = "tolvexc $version" ] || fail "tolvexc.exe --version shows '$shown'"
cp "$samples/binary/MainForm.dfm" Main.dfm
wine "$programs/tolvexc.exe" to-text Main.dfm -o Main.txt 2>>wine.log || fail "tolvexc.exe to-text failed"
cmp -s Main.txt "$samples/text/MainForm.dfm" || fail "tolvexc.exe converted the sample wrongly"

wine "$programs/Tolvex.exe" 2>>wine.log &
tolvex_pid=$!
for _ in $(seq 100); do
  xwininfo -root -tree 2>/dev/null | grep -q '"Tolvex": ' && break
  kill -0 "$tolvex_pid" 2>/dev/null || break
  sleep 0.2
done
xwininfo -root -tree | grep -q '"Tolvex": ' || fail "Tolvex.exe showed no window: $(cat wine.log)"
# taskkill without /f asks the program's windows to close (WM_CLOSE).
wine taskkill /im Tolvex.exe >/dev/null 2>>wine.log
status=0
wait "$tolvex_pid" || status=$?
[ "$status" = 0 ] || fail "Tolvex.exe ended with status $status"

if grep -q 'err:module' wine.log; then
  fail "Wine's loader reported: $(grep 'err:module' wine.log)"
fi
echo "The zip's programs run in a fresh Wine prefix: $shown, a sample converted, Tolvex's window shown and closed"
