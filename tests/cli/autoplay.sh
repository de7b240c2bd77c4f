#!/usr/bin/env bash
# The built-in player plays the campaign forward headless from a fresh install, through the
# screens: the first-play tutorial, the start screen and the map into level 1, past the first
# levels' item tutorial (level 3), through the win panels' next-level button into the levels
# they open.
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
