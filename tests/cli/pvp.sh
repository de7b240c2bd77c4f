#!/usr/bin/env bash
# --pvp STAGE: a duel straight away, its fee taken once; the built-in player plays it to its
# result and on through rematches; the summary counts the duels; a purse short of the fee opens
# the duel menu instead and takes nothing; bad stages and --level with it are refused.
# Usage: pvp.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
field() { printf '%s' "$1" | sed -n "s/.*\"$2\":\([^,}]*\).*/\1/p"; }

out=$("$bin" --headless --pvp 1 --autoplay --seconds 400 --seed 2 --data-dir "$work/a" 2>"$work/err") ||
  fail "the autoplayed duel exited $?: $(tail -3 "$work/err")"
summary=$(printf '%s\n' "$out" | tail -n 1)
grep -q -- '--pvp 1: a duel on "Village Green" against Player' "$work/err" || fail "no booking line: $(tail -3 "$work/err")"
printf '%s\n' "$out" | grep -q '^duel 1: stage 1 \(won\|lost\) [0-9]* to [0-9]*, coins +\(0\|100\)$' ||
  fail "no result line for the first duel: $(printf '%s\n' "$out" | tail -4)"
printf '%s\n' "$out" | grep -q '^shot 1: duel stage 1, ring [0-9]*, wind [0-9.]*, shots left 4$' ||
  fail "no line for the player's first shot of the duel: $(printf '%s\n' "$out" | grep '^shot' | head -2)"
duels=$(field "$summary" duels)
won=$(field "$summary" duels_won)
coins=$(field "$summary" coins)
[ "${duels:-0}" -ge 2 ] || fail "fewer than two duels (a rematch) in 400 s: $summary"
[ "$won" -le "$duels" ] || fail "more duels won than played: $summary"
# 400 to start, the fee of 50 once (rematches are free), 100 for every duel won or drawn.
[ "$coins" -eq $((350 + 100 * won)) ] || fail "coins $coins after $won of $duels duels won: $summary"
[ "$(field "$summary" view)" = '"game"' ] || fail "not in the duel at the end: $summary"

# The whole purse on stage 4's fee, then stage 1 with nothing left: the menu and its prompt.
"$bin" --headless --pvp 4 --seconds 3 --data-dir "$work/b" >"$work/out4" 2>"$work/err" || fail "stage 4 exited $?"
[ "$(field "$(tail -n 1 "$work/out4")" coins)" = 0 ] || fail "stage 4's fee of 400 not taken: $(tail -n 1 "$work/out4")"
summary=$("$bin" --headless --pvp 1 --seconds 3 --data-dir "$work/b" 2>"$work/err" | tail -n 1) || fail "short purse run exited $?"
grep -q -- '--pvp 1: the entry fee of "Village Green" is 50 coins and the purse holds 0' "$work/err" ||
  fail "no shortage line: $(tail -3 "$work/err")"
[ "$(field "$summary" view)" = '"pvp"' ] || fail "the duel menu is not shown: $summary"
[ "$(field "$summary" coins)" = 0 ] || fail "coins taken from a short purse: $summary"
[ "$(field "$summary" duels)" = 0 ] || fail "a duel was counted: $summary"

for bad in "--pvp 0" "--pvp 5" "--pvp x" "--pvp 2 --level 3" "--pvp 2 --showcase"; do
  # shellcheck disable=SC2086
  "$bin" --headless $bad --frames 1 --data-dir "$work/c" >/dev/null 2>"$work/err"
  rc=$?
  [ $rc -eq 2 ] || fail "\"$bad\" exited $rc, not 2"
  [ -s "$work/err" ] || fail "\"$bad\" gave no message"
done
echo "pvp: $duels duels played, $won won, $coins coins"
