#!/usr/bin/env bash
# The real program in a window under Xvfb shows the game's own scene: the loading panel with its
# progress bar part-filled while a first start loads the tutorial round, a returning player's
# start view with the standing hero on the snowy range, and a play-tested level's stage with the
# target down the range and the first-person hand and bow. Each screenshot is checked for the
# colours that must be in it, so a blank or placeholder picture fails.
# Usage: stage_window.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
need() { command -v "$1" >/dev/null || { echo "FAIL: $1 is missing (scripts/bootstrap installs it)"; exit 1; }; }
need Xvfb
need convert
need sqlite3

# ---- a private X server on a free display number ----------------------------------------
source "$(dirname "$0")/lib/xvfb.sh"
start_private_xvfb 1080x1920x24 161 230 "$work/xvfb.log"
export SDL_AUDIODRIVER=dummy

# Runs the game in its 540 x 960 window for the seconds given and keeps the last frame.
shot() {
  local name=$1 seconds=$2
  shift 2
  "$bin" --seconds "$seconds" --screenshot "$work/$name.png" "$@" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: the program exited with $?: $(tail -n 3 "$work/$name.err")"
  [ -f "$work/$name.png" ] || { fail "$name: no screenshot"; return 1; }
  [ "$(identify -format "%wx%h" "$work/$name.png")" = "540x960" ] || fail "$name: not a 540x960 picture"
}
# "R G B" of a pixel (x, y from the top-left).
pixel() { convert "$1" -format "%[fx:int(255*u.p{$2,$3}.r)] %[fx:int(255*u.p{$2,$3}.g)] %[fx:int(255*u.p{$2,$3}.b)]" info:; }
# How many pixels of the rectangle WxH+X+Y pass the colour test "$3" (on r, g, b).
count() {
  convert "$1" -crop "$2" +repage -depth 8 txt:- | tail -n +2 |
    sed -E 's/.*: \(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/' | awk "{ r = \$1; g = \$2; b = \$3; if ($3) n++ } END { print n + 0 }"
}
gold='r > 200 && g > 150 && b < 120'
navy='r < 45 && g < 60 && b > 40 && b < 80'
green='g > r + 20 && g > b + 10'
sky='b > 200 && b > r + 20'

# ---- a first start: the loading panel, part of the way through the tutorial round's load ----
if shot loading 3.2 --data-dir "$work/first"; then
  [ "$(count "$work/loading.png" 540x120+0+0 "$navy")" -gt 60000 ] || fail "loading: no loading panel at the top"
  [ "$(count "$work/loading.png" 400x80+70+340 "$gold")" -gt 2000 ] || fail "loading: no gold title"
  # The bar: gold from its left end, still dark at its right end.
  [ "$(count "$work/loading.png" 20x10+90+778 "$gold")" -gt 150 ] || fail "loading: the bar has not started filling"
  [ "$(count "$work/loading.png" 20x10+430+778 "$gold")" -lt 20 ] || fail "loading: the bar is already full"
  # A percentage above it.
  [ "$(count "$work/loading.png" 160x40+190+730 'r > 200 && g > 200 && b > 150')" -gt 40 ] || fail "loading: no percentage"
fi

# ---- a returning player: the start view, with today's sign-in offered over it right after launch
# (the start view itself, its hero and its buttons, is checked by menus_window.sh) -----------------
"$bin" --headless --frames 5 --data-dir "$work/back" >/dev/null 2>&1
sqlite3 "$work/back/preferences.sqlite" "insert or replace into prefs values('PlayerGuide', 0, 1, NULL)" ||
  fail "could not mark the tutorial done"
if shot start 3 --data-dir "$work/back"; then
  [ "$(count "$work/start.png" 440x700+50+80 "$gold")" -gt 3000 ] || fail "start: no sign-in card over the start view"
  grep -q '"view":"start","level":null' "$work/start.out" || fail "start: summary $(tail -n 1 "$work/start.out")"
fi

# ---- --level 3: the level's stage, its target down the range, the hand and its bow --------------
if shot level 7 --level 3 --data-dir "$work/level"; then
  # The HUD's counters and buttons hold the top strip; the sky shows below them and the tip.
  [ "$(count "$work/level.png" 540x60+0+270 "$sky")" -gt 10000 ] || fail "level: no sky below the HUD"
  [ "$(count "$work/level.png" 80x80+245+435 "$gold")" -gt 40 ] || fail "level: no gold target centre near the middle"
  [ "$(count "$work/level.png" 200x200+0+760 "$green")" -gt 8000 ] || fail "level: no sleeve of the hand at the bottom left"
  grep -q '"view":"game","level":3,' "$work/level.out" || fail "level: summary $(tail -n 1 "$work/level.out")"
fi

echo "stage_window.sh: $failures failure(s)"
[ "$failures" -eq 0 ]
