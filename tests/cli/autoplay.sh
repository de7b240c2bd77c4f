#!/usr/bin/env bash
# The built-in player plays the campaign forward headless: past the first levels' item tutorial
# (level 3), through the win panels, into the levels it opens.
# Usage: autoplay.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$("$bin" --headless --autoplay --seconds 300 --seed 1 --data-dir "$work/data" 2>"$work/err")
rc=$?
[ $rc -eq 0 ] || { echo "FAIL: autoplay run exited $rc: $(tail -5 "$work/err")"; exit 1; }
summary=$(printf '%s\n' "$out" | tail -n 1)
levels=$(printf '%s' "$summary" | sed -n 's/.*"levels":\([0-9]*\).*/\1/p')
printf '%s\n' "$out" | grep -q '^round 3: level 3 won' || { echo "FAIL: level 3 was not played to a win: $summary"; exit 1; }
[ "${levels:-0}" -ge 5 ] || { echo "FAIL: the built-in player opened only ${levels:-0} levels: $summary"; exit 1; }
echo "autoplay: ${levels} levels open after 300 game seconds"
