#!/usr/bin/env bash
# A real sashay on an X server of its own: it opens its window and draws into it, and SIGTERM ends it cleanly,
# with exit code 0 and its preferences on disk.
# Usage: window_under_xvfb.sh SASHAY
set -euo pipefail
sashay=$1
work=$(mktemp -d)
xvfb='' game=''
cleanup() {
  [[ -n $game ]] && kill -KILL "$game" 2>/dev/null
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*" >&2
  [[ -s $work/game.log ]] && sed 's/^/  sashay: /' "$work/game.log" >&2
  exit 1
}
# Polls `condition` every tenth of a second for up to `seconds`.
await() {
  local seconds=$1
  shift
  for ((tenth = 0; tenth < seconds * 10; ++tenth)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
await 20 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy
# Under the sanitizers, the X and D-Bus client libraries keep allocations to the end that the leak check would
# count against the game; the game's own code is checked for leaks by the other tests.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

"$sashay" --data "$work/data" >"$work/game.log" 2>&1 &
game=$!

# The newest window of that name: the game may open one, find out about the driver, and open another.
find_window() { window=$(xdotool search --name '^Sashay$' 2>/dev/null | tail -n1) && [[ -n $window ]]; }
await 60 find_window || fail "no window named Sashay appeared"

# Dumps the window with xwd, and reads its size and where its pixels start from the dump's header.
shoot() {
  xwd -silent -id "$window" >"$work/shot.xwd" 2>/dev/null || return 1
  local -a header
  read -ra header < <(od -An -tu4 --endian=big -N 100 -v "$work/shot.xwd" | tr -s ' \n' ' ')
  width=${header[4]} height=${header[5]}
  pixels_start=$((header[0] + header[19] * 12 + 1))
}
# At least eight different colours: more than a cleared window.
is_drawn() {
  find_window && shoot &&
    (($(tail -c +"$pixels_start" "$work/shot.xwd" | od -An -tx4 -v -w4 | sort -u | head -n 8 | wc -l) >= 8))
}
await 60 is_drawn || fail "the window was never drawn into: all its pixels are alike"
((width == 1280 && height == 720)) || fail "the window is ${width} x ${height}, not 1280 x 720"

kill -TERM "$game"
code=0
wait "$game" || code=$?
game=''
((code == 0)) || fail "sashay exited with $code after SIGTERM"
[[ -s $work/data/prefs.json ]] || fail "no preferences were written to $work/data/prefs.json"
echo "A window of ${width} x ${height} was drawn, and SIGTERM ended the game cleanly with its preferences saved."
