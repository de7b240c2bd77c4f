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
artifacts=$2/e2e-artifacts/duel
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
need() { command -v "$1" >/dev/null || { echo "FAIL: $1 is missing (scripts/bootstrap installs it)"; exit 1; }; }
need Xvfb
need xdotool
need convert
need sqlite3
rm -rf "$artifacts"
mkdir -p "$artifacts"

# A player who has been through the first-play tutorial.
"$bin" --headless --frames 30 --data-dir "$work/data" >/dev/null 2>&1 || { echo "FAIL: the headless first run failed"; exit 1; }
sqlite3 "$work/data/preferences.sqlite" "INSERT OR REPLACE INTO prefs VALUES ('PlayerGuide', 0, 1, NULL)" ||
  { echo "FAIL: cannot mark the tutorial done"; exit 1; }

source "$(dirname "$0")/lib/xvfb.sh"
start_private_xvfb 1080x1920x24 231 300 "$work/xvfb.log"

"$bin" --data-dir "$work/data" --window 540x960 --seed 3 >"$work/out" 2>"$work/err" &
game_pid=$!
wid=$(timeout 120 xdotool search --sync --onlyvisible --name '^tallowfen$' 2>/dev/null | head -n 1)
[ -n "$wid" ] || { echo "FAIL: no window appeared: $(cat "$work/err")"; exit 1; }

pixel() { convert "$1" -format "%[fx:int(255*u.p{$2,$3}.r)] %[fx:int(255*u.p{$2,$3}.g)] %[fx:int(255*u.p{$2,$3}.b)]" info:; }
near() {  # near "R G B" R G B TOLERANCE
  local r g b
  read -r r g b <<<"$1"
  [ $((r > $2 ? r - $2 : $2 - r)) -le "$5" ] && [ $((g > $3 ? g - $3 : $3 - g)) -le "$5" ] &&
    [ $((b > $4 ? b - $4 : $4 - b)) -le "$5" ]
}
scale=1  # spots are given at 540 x 960; doubled while the window is 1080 x 1920
# The screen shows every "x y R G B" of the list (window pixels at 540 x 960, from the top-left).
shows() {
  local file=$1
  shift
  local spot
  for spot in "$@"; do
    set -- $spot
    near "$(pixel "$file" $(($1 * scale)) $(($2 * scale)))" "$3" "$4" "$5" 24 || return 1
  done
}
# Captures the window as the named screen once it shows its spots (within SECONDS_LEFT, 20 s).
screen() {
  local name=$1 file="$work/capture.png" deadline=$((SECONDS + ${wait_for:-20}))
  shift
  while :; do
    if import -window "$wid" "$file" 2>/dev/null && shows "$file" "$@"; then
      [ -n "${quick:-}" ] || sleep 0.6  # what slides in settles before the picture that is kept
      import -window "$wid" "$artifacts/$name.png" 2>/dev/null
      local got
      got=$(identify -format '%wx%h' "$artifacts/$name.png")
      [ "$got" = "$((540 * scale))x$((960 * scale))" ] || { fail "$name: captured $got, not the whole window"; return 1; }
      return 0
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      cp "$file" "$artifacts/$name-not-shown.png"
      fail "$name: not shown; at the spots: $(for s in "$@"; do set -- $s; echo -n "($1,$2)=$(pixel "$file" $(($1 * scale)) $(($2 * scale))) "; done)"
      return 1
    fi
    sleep 0.3
  done
}
size() { xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p'; }
resize() {  # resize W H SCALE
  # At the screen's corner, so the whole of the larger window is on the screen to be captured.
  xdotool windowmove "$wid" 0 0
  xdotool windowsize "$wid" "$1" "$2"
  for _ in $(seq 1 30); do [ "$(size)" = "$1x$2" ] && break; sleep 0.2; done
  [ "$(size)" = "$1x$2" ] || fail "the window is $(size), not $1x$2"
  scale=$3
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
# The pointer leaves afterwards, so no button is shown hovered in the pictures.
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.3; xdotool mousemove --window "$wid" 2 958; }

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
wait_for=25 quick=1 screen 04-opponent-found "${FOUND[@]}" || exit 1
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

kill -TERM "$game_pid"  # SDL turns it into a quit: the program ends its run normally
for _ in $(seq 1 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.2; done
wait "$game_pid" 2>/dev/null
game_pid=""
summary=$(tail -n 1 "$work/out")
printf '%s' "$summary" | grep -q '"duels":1,' || fail "the run's summary counts no duel: $summary"
[ "$failures" -eq 0 ] && echo "duel window: all checks passed ($(ls "$artifacts" | wc -l) screens in $artifacts)"
exit "$failures"
