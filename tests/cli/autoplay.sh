#!/usr/bin/env bash
# The built-in player plays the campaign forward headless from a fresh install, through the
# screens: the first-play tutorial, the start screen and the map into level 1, past the first
# levels' item tutorial (level 3), through the win panels' next-level button into the levels
# they open. A long run (1.2 M frames, a few seconds) goes past level 37, the first beyond bow 1:
# it buys the longer bows in the shop as the levels ask for them, and its duels move up the
# stages with them.
# Usage: autoplay.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$("$bin" --headless --autoplay --seconds 420 --seed 1 --data-dir "$work/data" 2>"$work/err")
rc=$?
[ $rc -eq 0 ] || { echo "FAIL: autoplay run exited $rc: $(tail -5 "$work/err")"; exit 1; }
summary=$(printf '%s\n' "$out" | tail -n 1)
levels=$(printf '%s' "$summary" | sed -n 's/.*"levels":\([0-9]*\).*/\1/p')
printf '%s\n' "$out" | head -n 1 | grep -q '^shot 1: tutorial, ' || { echo "FAIL: the tutorial was not played first: $(printf '%s\n' "$out" | head -n 1)"; exit 1; }
printf '%s\n' "$out" | grep -q '^round [0-9]*: level 1 won' || { echo "FAIL: level 1 was not reached through the screens: $summary"; exit 1; }
printf '%s\n' "$out" | grep -q '^round [0-9]*: level 3 won' || { echo "FAIL: level 3 was not played to a win: $summary"; exit 1; }
[ "${levels:-0}" -ge 5 ] || { echo "FAIL: the built-in player opened only ${levels:-0} levels: $summary"; exit 1; }
echo "autoplay: ${levels} levels open after 420 game seconds"

out=$("$bin" --headless --autoplay 1 --seconds 20000 --seed 5 --data-dir "$work/long" -q 2>"$work/err")
rc=$?
[ $rc -eq 0 ] || { echo "FAIL: the long autoplay run exited $rc: $(tail -5 "$work/err")"; exit 1; }
summary=$(printf '%s\n' "$out" | tail -n 1)
bought=$(printf '%s\n' "$out" | grep '^shop: ')
printf '%s\n' "$bought" | head -n 1 | grep -q '^shop: bought bow 2 (Ash Longbow) for 500, coins [0-9]*$' ||
  { echo "FAIL: bow 2 was not bought first: ${bought:-no shop line}"; exit 1; }
# The purchase comes when level 37 is next, and level 37 is then won.
printf '%s\n' "$out" | grep -v '^shot' | grep -A1 '^round [0-9]*: level 36 won' | grep -q '^shop: bought bow 2 ' ||
  { echo "FAIL: bow 2 was not bought on the way from level 36 to 37"; exit 1; }
printf '%s\n' "$out" | grep -q '^round [0-9]*: level 37 won' || { echo "FAIL: level 37 was never won: $summary"; exit 1; }
printf '%s\n' "$out" | grep -q '^round [0-9]*: level [0-9]* lost, score 0, ' &&
  { echo "FAIL: a round was played with a bow that falls short: $(printf '%s\n' "$out" | grep -m1 'lost, score 0, ')"; exit 1; }
long=$(printf '%s' "$summary" | sed -n 's/.*"levels":\([0-9]*\).*/\1/p')
[ "${long:-0}" -gt 37 ] || { echo "FAIL: only ${long:-0} levels open after the long run: $summary"; exit 1; }
stages=$(printf '%s\n' "$out" | sed -n 's/^duel [0-9]*: stage \([0-9]\) .*/\1/p' | sort -u | tr -d '\n')
case $stages in *2*) ;; *) echo "FAIL: the duels never went past stage 1 (stages $stages)"; exit 1 ;; esac
echo "autoplay: long run: ${long} levels open, bows bought: $(printf '%s\n' "$bought" | wc -l), duel stages ${stages}"
