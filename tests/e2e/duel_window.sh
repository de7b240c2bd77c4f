#!/usr/bin/env bash
# A duel in the real window under Xvfb, played by clicks through the X server: the start
# screen's Duel button, the duel menu's Play, the search for an opponent until it is found, the
# duel itself (the player presses, holds and lets go once its turn's banner has gone),
# the result panel, and its Menu back to the duel menu. Every screen is kept as a screenshot under
# BUILD_DIR/e2e-artifacts/duel/ at 540 x 960, the menu, the search, the duel and the result also at
# 1080 x 1920 (the same window made larger), each checked for what must be on it.
# Usage: duel_window.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
source "$(dirname "$0")/lib/common.sh"
need Xvfb xdotool convert sqlite3
keep_screens "$2/e2e-artifacts/duel"
past_tutorial "$work/data" || exit 1
start_private_xvfb 1080x1920x24 231 300 "$work/xvfb.log"
start_game "$work/data" || exit 1
park="2 958"

resize() {  # resize W H K
  # At the screen's corner, so the whole of the larger window is on the screen to be captured.
  xdotool windowmove "$wid" 0 0
  xdotool windowsize "$wid" "$1" "$2"
  for _ in $(seq 1 30); do [ "$(window_size)" = "$1x$2" ] && break; sleep 0.2; done
  [ "$(window_size)" = "$1x$2" ] || fail "the window is $(window_size), not $1x$2"
  k=$3
  sleep 0.5
}
# The screen at 540 x 960 and again at 1080 x 1920, where it must show the same spots.
both() {
  local name=$1
  shift
  screen "$name" "$@" || return 1
  resize 1080 1920 2
  screen "$name-1080x1920" "$@"
  local ok=$?
  resize 540 960 1
  return $ok
}

# Spots at 540 x 960.
DAILY=("170 720 92 184 92" "44 400 232 186 96")
START=("270 770 92 184 92" "150 835 232 186 96")
# The duel menu: the card's gold frame, the target's yellow heart, the green Play pill.
MENU=("68 500 232 186 96" "270 405 255 210 63" "200 730 92 184 92")
# The search: the card's frame, the player's face, the dark silhouette of the opponent not yet found.
SEARCH=("270 250 232 186 96" "165 480 242 201 160" "375 500 14 22 38")
# Found: the red VS disc between the two.
FOUND=("270 465 200 70 60")
# The duel's board: gold frame, deep-blue card.
HUD=("12 80 232 186 96" "60 40 38 52 78" "500 40 38 52 78")
# The result: gold frame, the WIN badge on one side and LOSE on the other, the slate Menu and
# green Rematch pills, and the blue Say pill with its white bubble, blue between it and "Say".
RESULT=("30 500 232 186 96" "100 709 58 74 102" "380 709 92 184 92" "215 612 86 138 207" "236 624 255 255 255"
  "262 632 60 120 200")

screen 00-daily-sign-in "${DAILY[@]}" || exit 1
click 270 710
screen 01-start "${START[@]}" || exit 1
click 150 835
both 02-duel-menu "${MENU[@]}" || exit 1
click 200 730
both 03-searching "${SEARCH[@]}" || exit 1
wait_for=25 settle=0 screen 04-opponent-found "${FOUND[@]}" || exit 1
wait_for=15 both 05-duel "${HUD[@]}" || exit 1

# The duel, watched without pause so each turn's one-second banner is caught: once the player's
# banner has gone the player presses (between the portraits of the result panel to come, away
# from its buttons), holds 1.3 s and lets go; the opponent's turns are waited out.
banner() {  # banner FILE: "you", "them" or nothing
  if shows "$1" "150 305 92 184 92" "390 305 92 184 92"; then echo you
  elif shows "$1" "150 305 200 70 60" "390 305 200 70 60"; then echo them
  fi
}
mine=0
deadline=$((SECONDS + 200))
while :; do
  import -window "$wid" "$work/capture.png" 2>/dev/null
  seen=$(banner "$work/capture.png")
  if [ "$seen" = you ]; then
    [ -f "$artifacts/06-your-turn.png" ] || cp "$work/capture.png" "$artifacts/06-your-turn.png"
    mine=1
  elif [ "$seen" = them ]; then
    [ -f "$artifacts/06-their-turn.png" ] || cp "$work/capture.png" "$artifacts/06-their-turn.png"
  elif [ "$mine" = 1 ]; then
    # The player's banner has gone: the shot.
    mine=0
    xdotool mousemove --window "$wid" 270 420 mousedown 1
    sleep 1.3
    xdotool mouseup 1
  elif shows "$work/capture.png" "${RESULT[@]}"; then
    break
  fi
  [ "$SECONDS" -lt "$deadline" ] || {
    cp "$work/capture.png" "$artifacts/07-no-result.png"
    fail "no result panel within 200 s of the duel"
    break
  }
done
[ -f "$artifacts/06-your-turn.png" ] || fail "the player's turn banner was never seen"
[ -f "$artifacts/06-their-turn.png" ] || fail "the opponent's turn banner was never seen"
xdotool mousemove --window "$wid" 2 958
both 07-result "${RESULT[@]}" || exit 1
# One side won and the other lost: a green WIN badge and a slate LOSE badge, side by side.
r=$(pixel "$artifacts/07-result.png" 160 480)
if near "$r" 92 184 92 24; then
  shows "$artifacts/07-result.png" "380 480 58 74 102" || fail "07-result: the player won but the opponent's LOSE is not shown"
else
  shows "$artifacts/07-result.png" "160 480 58 74 102" "380 480 92 184 92" || fail "07-result: no WIN/LOSE badges ($r)"
fi
click 100 709  # Menu
screen 08-duel-menu-again "${MENU[@]}"

quit_game
printf '%s' "$summary" | grep -q '"duels":1,' || fail "the run's summary counts no duel: $summary"
finish
