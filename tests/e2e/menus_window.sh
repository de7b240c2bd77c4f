#!/usr/bin/env bash
# A player's walk through the screens before a round, in the real window under Xvfb and by
# clicks through the X server: the start screen, the chapter pages, the level board, Escape back
# down to the start screen, and again into level 1, its stage card and the round. Every screen is
# kept as a screenshot under BUILD_DIR/e2e-artifacts/menus/ and checked for what must be on it.
# Usage: menus_window.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
artifacts=$2/e2e-artifacts/menus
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

# A player who has been through the first-play tutorial: a first run makes the preferences, which
# then learn that the tutorial is done.
"$bin" --headless --frames 30 --data-dir "$work/data" >/dev/null 2>&1 || { echo "FAIL: the headless first run failed"; exit 1; }
sqlite3 "$work/data/preferences.sqlite" "INSERT OR REPLACE INTO prefs VALUES ('PlayerGuide', 0, 1, NULL)" ||
  { echo "FAIL: cannot mark the tutorial done"; exit 1; }

# ---- a private X server on a free display number ----------------------------------------
source "$(dirname "$0")/lib/xvfb.sh"
start_private_xvfb 1280x1200x24 161 230 "$work/xvfb.log"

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
# The screen shows every "x y R G B" of the list (window pixels, from the top-left).
shows() {
  local file=$1
  shift
  local spot
  for spot in "$@"; do
    set -- $spot
    near "$(pixel "$file" "$1" "$2")" "$3" "$4" "$5" 24 || return 1
  done
}
# Captures the window as the named screen once it shows its spots (at most 20 s).
screen() {
  local name=$1 file="$work/capture.png" deadline=$((SECONDS + 20))
  shift
  while :; do
    if import -window "$wid" "$file" 2>/dev/null && shows "$file" "$@"; then
      sleep 0.6  # what slides in settles before the picture that is kept
      import -window "$wid" "$artifacts/$name.png" 2>/dev/null
      return 0
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      fail "$name: not shown; at the spots: $(for s in "$@"; do set -- $s; echo -n "($1,$2)=$(pixel "$file" "$1" "$2") "; done)"
      return 1
    fi
    sleep 0.3
  done
}
# The pointer leaves afterwards, so no button is shown hovered in the pictures.
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.3; xdotool mousemove --window "$wid" 2 958; }
back() { sleep 0.6; xdotool key --window "$wid" Escape; }

# Spots, at 540 x 960: the green Play pill and the gold Duel pill; the chapter card's white frame
# and the deep-blue information card; level 1's gold frame on the board; the stage card's red
# ribbon and its green Start pill; the quit prompt's green Stay and slate Quit on its card.
START=("270 770 92 184 92" "150 835 232 186 96")
PAGES=("270 189 255 255 255" "60 800 38 52 78")
BOARD=("80 400 232 186 96" "42 360 38 52 78")
CARD=("135 185 200 70 60" "200 630 92 184 92")
DAILY=("170 720 92 184 92" "44 400 232 186 96")
QUIT=("370 520 92 184 92" "170 520 58 74 102" "60 430 38 52 78")

# Right after launch today's sign-in is offered over the start screen.
screen 00-daily-sign-in "${DAILY[@]}" || exit 1
click 270 710
screen 01-start "${START[@]}" || exit 1
# The scenery behind: sky at the top, the hero in green standing in the middle.
count() {
  convert "$1" -crop "$2" +repage -depth 8 txt:- | tail -n +2 |
    sed -E 's/.*: \(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/' | awk "{ r = \$1; g = \$2; b = \$3; if ($3) n++ } END { print n + 0 }"
}
[ "$(count "$artifacts/01-start.png" 540x60+0+0 'b > 200 && b > r + 20')" -gt 10000 ] || fail "01-start: no sky at the top"
[ "$(count "$artifacts/01-start.png" 100x200+220+330 'g > r + 20 && g > b + 10')" -gt 10000 ] ||
  fail "01-start: no hero in green standing in the middle"

# F11 switches to the full screen and back.
size() { xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p'; }
windowed=$(size)
xdotool key --window "$wid" F11
for _ in $(seq 1 30); do [ "$(size)" != "$windowed" ] && break; sleep 0.2; done
[ "$(size)" = "1280x1200" ] || fail "F11: the window is $(size), not the full screen 1280x1200"
xdotool key --window "$wid" F11
for _ in $(seq 1 30); do [ "$(size)" = "$windowed" ] && break; sleep 0.2; done
[ "$(size)" = "$windowed" ] || fail "F11 again: the window is $(size), not $windowed"
screen 01b-start-after-full-screen "${START[@]}" || exit 1
click 270 745
screen 02-chapter-pages "${PAGES[@]}" || exit 1
click 270 370
screen 03-level-board "${BOARD[@]}" || exit 1
back
screen 04-back-to-pages "${PAGES[@]}"
back
screen 05-back-to-start "${START[@]}" || exit 1
back  # nothing above the start screen: the game's own quit prompt (no native side here)
screen 05b-quit-prompt "${QUIT[@]}" || exit 1
click 370 520  # Stay
screen 05c-stayed "${START[@]}" || exit 1
kill -0 "$game_pid" 2>/dev/null || fail "Stay ended the game"
click 270 745
screen 06-chapter-pages-again "${PAGES[@]}" || exit 1
click 270 370
screen 07-level-board-again "${BOARD[@]}" || exit 1
click 80 360
screen 08-stage-card "${CARD[@]}" || exit 1
click 270 612
sleep 1.5
import -window "$wid" "$artifacts/09-round.png"
shows "$artifacts/09-round.png" "200 630 92 184 92" && fail "09-round: the stage card is still up"

kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=""
[ "$failures" -eq 0 ] && echo "menus window: all checks passed ($(ls "$artifacts" | wc -l) screens in $artifacts)"
exit "$failures"
