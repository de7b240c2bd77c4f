#!/usr/bin/env bash
# A player's walk through the screens before a round, in the real window under Xvfb and by
# clicks through the X server: the start screen, the chapter pages (with an arrow only where a
# chapter lies beyond, out to the last and back), the level board, Escape back
# down to the start screen, and again into level 1, its stage card and the round. Every screen is
# kept as a screenshot under BUILD_DIR/e2e-artifacts/menus/ and checked for what must be on it.
# Usage: menus_window.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
source "$(dirname "$0")/lib/common.sh"
need Xvfb xdotool convert sqlite3
keep_screens "$2/e2e-artifacts/menus"
past_tutorial "$work/data" || exit 1
start_private_xvfb 1280x1200x24 161 230 "$work/xvfb.log"
start_game "$work/data" || exit 1
park="2 958"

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
# The chapter arrows beside the picture: the gold rim and the slate face of a round button.
ARROW_LEFT=("35 347 232 186 96" "35 375 58 74 102")
ARROW_RIGHT=("505 347 232 186 96" "505 375 58 74 102")

# Right after launch today's sign-in is offered over the start screen.
screen 00-daily-sign-in "${DAILY[@]}" || exit 1
click 270 710
screen 01-start "${START[@]}" || exit 1
# The scenery behind: sky at the top, the hero in green standing in the middle.
[ "$(count "$artifacts/01-start.png" 540 60 0 0 'b > 200 && b > r + 20')" -gt 10000 ] || fail "01-start: no sky at the top"
[ "$(count "$artifacts/01-start.png" 100 200 220 330 'g > r + 20 && g > b + 10')" -gt 10000 ] ||
  fail "01-start: no hero in green standing in the middle"

# F11 switches to the full screen and back.
windowed=$(window_size)
xdotool key --window "$wid" F11
for _ in $(seq 1 30); do [ "$(window_size)" != "$windowed" ] && break; sleep 0.2; done
[ "$(window_size)" = "1280x1200" ] || fail "F11: the window is $(window_size), not the full screen 1280x1200"
xdotool key --window "$wid" F11
for _ in $(seq 1 30); do [ "$(window_size)" = "$windowed" ] && break; sleep 0.2; done
[ "$(window_size)" = "$windowed" ] || fail "F11 again: the window is $(window_size), not $windowed"
screen 01b-start-after-full-screen "${START[@]}" || exit 1
click 270 745
screen 02-chapter-pages "${PAGES[@]}" "${ARROW_RIGHT[@]}" || exit 1
# An arrow that leads nowhere is not shown: none before the first chapter, none after the last.
shows "$artifacts/02-chapter-pages.png" "${ARROW_LEFT[@]}" && fail "02-chapter-pages: an arrow before the first chapter"
for _ in 2 3 4; do
  click 505 375
  sleep 0.5  # the page scrolls over
done
if screen 02b-last-chapter "60 800 38 52 78" "${ARROW_LEFT[@]}"; then
  shows "$artifacts/02b-last-chapter.png" "${ARROW_RIGHT[@]}" && fail "02b-last-chapter: an arrow after the last chapter"
fi
for _ in 3 2 1; do
  click 35 375
  sleep 0.5
done
screen 02c-first-chapter-again "${PAGES[@]}" "${ARROW_RIGHT[@]}" || exit 1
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

stop_game
finish
