#!/usr/bin/env bash
# The real program in a window under Xvfb shows the game's own scene: the loading panel with its
# progress bar part-filled while a first start loads the tutorial round, a returning player's
# start view with the standing hero on the snowy range, and a play-tested level's stage with the
# target down the range and the first-person hand and bow. Each screenshot is checked for the
# colours that must be in it, so a blank or placeholder picture fails.
# Usage: stage_window.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
replayed=1  # played by its replays (tests/e2e/replays/)
source "$(dirname "$0")/lib/common.sh"
need Xvfb convert sqlite3
start_private_xvfb 1080x1920x24 161 230 "$work/xvfb.log"

# Runs the game in its 540 x 960 window for the seconds given (by its replay: that many frames of
# 1/60 s) and keeps the last frame.
shot() {
  local name=$1 seconds=$2
  shift 2
  window_run "$name" --seconds "$seconds" --screenshot "$work/$name.png" "$@" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: the program exited with $?: $(tail -n 3 "$work/$name.err")"
  [ -f "$work/$name.png" ] || { fail "$name: no screenshot"; return 1; }
  [ "$(identify -format "%wx%h" "$work/$name.png")" = "540x960" ] || fail "$name: not a 540x960 picture"
}
gold='r > 200 && g > 150 && b < 120'
navy='r < 45 && g < 60 && b > 40 && b < 80'
green='g > r + 20 && g > b + 10'
sky='b > 200 && b > r + 20'

# ---- a first start: the loading panel, part of the way through the tutorial round's load ----
if shot loading 3.2 --data-dir "$work/first"; then
  [ "$(count "$work/loading.png" 540 120 0 0 "$navy")" -gt 60000 ] || fail "loading: no loading panel at the top"
  [ "$(count "$work/loading.png" 400 80 70 340 "$gold")" -gt 2000 ] || fail "loading: no gold title"
  # The bar: gold from its left end, still dark at its right end.
  [ "$(count "$work/loading.png" 20 10 90 778 "$gold")" -gt 150 ] || fail "loading: the bar has not started filling"
  [ "$(count "$work/loading.png" 20 10 430 778 "$gold")" -lt 20 ] || fail "loading: the bar is already full"
  # A percentage above it.
  [ "$(count "$work/loading.png" 160 40 190 730 'r > 200 && g > 200 && b > 150')" -gt 40 ] || fail "loading: no percentage"
fi

# ---- a returning player: the start view, with today's sign-in offered over it right after launch
# (the start view itself, its hero and its buttons, is checked by menus_window.sh) -----------------
if past_tutorial "$work/back" && shot start 3 --data-dir "$work/back"; then
  [ "$(count "$work/start.png" 440 700 50 80 "$gold")" -gt 3000 ] || fail "start: no sign-in card over the start view"
  grep -q '"view":"start","level":null' "$work/start.out" || fail "start: summary $(tail -n 1 "$work/start.out")"
fi

# ---- --level 3: the level's stage, its target down the range, the hand and its bow --------------
if shot level 7 --level 3 --data-dir "$work/level"; then
  # The HUD's counters and buttons hold the top strip; the sky shows below them and the tip.
  [ "$(count "$work/level.png" 540 60 0 270 "$sky")" -gt 10000 ] || fail "level: no sky below the HUD"
  [ "$(count "$work/level.png" 80 80 245 435 "$gold")" -gt 40 ] || fail "level: no gold target centre near the middle"
  [ "$(count "$work/level.png" 200 200 0 760 "$green")" -gt 8000 ] || fail "level: no sleeve of the hand at the bottom left"
  grep -q '"view":"game","level":3,' "$work/level.out" || fail "level: summary $(tail -n 1 "$work/level.out")"
fi
finish
