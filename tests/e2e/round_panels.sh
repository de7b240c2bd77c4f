#!/usr/bin/env bash
# The panels of a single-player round in the real window under Xvfb, at 540x960 and 1080x1920,
# worked by clicks and real draws through the X server: pause over the round and the back key
# that resumes it, a won level's rating prompt and then its win panel (as many stars as tasks
# ticked, the medal, the score), the next level's stage card, a lost round's lose panel, and its
# map button. The levels are made short in the installed configuration. Every panel is kept as a
# screenshot under BUILD_DIR/e2e-artifacts/round-panels/<size>/ and checked for what must be on it.
# Usage: round_panels.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
replayed=1  # played by its replays (tests/e2e/replays/)
artifacts=$2/e2e-artifacts/round-panels
source "$(dirname "$0")/lib/round_panels.sh"

for window in ${SIZES:-540x960 1080x1920}; do
  at_size "$window"

  # ---- level 7 on the desktop: pause, the rating prompt, the win panel, level 8 lost ----------
  prepare "$work/plain-$size"
  start_game "$work/plain-$size" --level 7 || continue
  screen 00-level7 "${READY[@]}" || { stop_game; continue; }  # a play-test enters the view by itself
  click 494 49   # pause
  if screen 01-pause "${PAUSE[@]}"; then
    # Three task lines with their text.
    for y in 331 383 435; do
      [ "$(count "$shots/01-pause.png" 300 30 120 $((y - 15)) "$white")" -gt $((150 * k * k)) ] || fail "$size pause: no task text at y $y"
    done
  fi
  xdotool key --window "$wid" Escape  # the back key resumes
  screen 01b-resumed "${READY[@]}" || { stop_game; continue; }
  shoot
  # The first win from level 5 on asks for a rating before the win panel.
  screen 02-rate "${RATE[@]}" || { stop_game; continue; }
  [ "$(count "$shots/02-rate.png" 380 80 80 390 "$gold")" -gt $((2500 * k * k)) ] || fail "$size rate: not five stars"
  click 465 272  # close
  if screen 03-win "${WIN[@]}"; then
    # As many stars lit as tasks ticked; a medal (the arrows left over pass its score); Next.
    ticks=0 stars=0
    for y in 433 485 537; do [ "$(count "$shots/03-win.png" 30 30 74 $((y - 15)) "$green")" -gt $((60 * k * k)) ] && ticks=$((ticks + 1)); done
    for spot in "153 312" "270 300" "384 312"; do
      set -- $spot
      [ "$(count "$shots/03-win.png" 30 30 $(($1 - 15)) $(($2 - 15)) "$gold")" -gt $((300 * k * k)) ] && stars=$((stars + 1))
    done
    [ "$stars" -ge 1 ] && [ "$stars" -eq "$ticks" ] || fail "$size win: $stars stars lit for $ticks tasks ticked"
    [ "$(count "$shots/03-win.png" 50 50 70 355 "$gold")" -gt $((300 * k * k)) ] || fail "$size win: no medal"
    [ "$(count "$shots/03-win.png" 200 40 140 354 "$white")" -gt $((300 * k * k)) ] || fail "$size win: no score"
  fi
  click 405 634  # Next
  if screen 04-card "${CARD[@]}"; then
    click 270 611  # Start
    sleep 1.5
    click 270 480  # the touch that enters the shooting view
    screen 04b-level8 "${READY[@]}" && shoot_wide
    # One arrow, missed: the round is lost (no video on the desktop).
    if screen 05-lose "${LOSE[@]}"; then
      click 170 607  # Map
      screen 06-map "${PAGES[@]}"
    fi
  fi
  stop_game
done

finish
