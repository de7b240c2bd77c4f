#!/usr/bin/env bash
# tallowfen-balance, run for real: the whole shipped campaign and its duels at skill 1 go into the
# report's files and a JSON line, and --check passes; a level looked at alone, without the coins
# of the levels before it, breaks the bow economy and --check says so with exit 1.
# Usage: balance.sh TALLOWFEN_BINARY BUILD_DIR
set -u
tool=$2/tallowfen-balance
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

line=$("$tool" --skills 1 --seeds 1 -j 4 -q --check --out "$work/all" 2>"$work/err") ||
  fail "the shipped campaign failed the check: $(cat "$work/err")"
printf '%s' "$line" | grep -q '"levels":120,"duel_stages":4' || fail "not every level and stage in the summary: $line"
printf '%s' "$line" | grep -q '"1":{"win_rate":1.0,"levels_won":120,"chapters":\[1.0,1.0,1.0,1.0\],"duels":\[[0-9.,]*\]' ||
  fail "skill 1 does not win every level: $line"
printf '%s' "$line" | grep -q '"unfinished":0,"errors":0' || fail "rounds unfinished or failed: $line"
[ "$(wc -l <"$work/all/levels.csv")" -eq 121 ] || fail "levels.csv has not one line per level"
[ "$(wc -l <"$work/all/duels.csv")" -eq 5 ] || fail "duels.csv has not one line per stage: $(cat "$work/all/duels.csv")"
awk -F, 'NR > 1 && ($3 != 1 || $5 == "") { bad = 1 } END { exit bad }' "$work/all/duels.csv" ||
  fail "a duel stage was not played: $(cat "$work/all/duels.csv")"
grep -q '^<svg' "$work/all/balance.svg" && grep -q '</svg>' "$work/all/balance.svg" || fail "no whole chart"

"$tool" --skills 1 --seeds 1 -q --check --from 37 --to 37 --out "$work/one" >/dev/null 2>"$work/err.one"
[ $? -eq 1 ] || fail "--check passed a level whose bow the coins cannot buy"
grep -q "level 37 needs bow 2" "$work/err.one" || fail "the broken rule is not named: $(cat "$work/err.one")"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "balance: all checks passed"
