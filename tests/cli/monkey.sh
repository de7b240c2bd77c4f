#!/usr/bin/env bash
# Monkey mode, run for real: a fresh game under random input ends clean with its counts in the
# summary, the same seed replays the same run, a longer run taps its way through every screen
# (the map, a level's rounds and their panels, the shop, the missions, the duel screen), another
# plays a duel through its search, its HUD and its result, and bad values are refused.
# Usage: monkey.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run() { "$bin" --monkey 6000 --seed "$1" --data-dir "$work/$2" -q 2>"$work/err.$2" | tail -n 1; }
a=$(run 11 a) || fail "monkey run failed: $(cat "$work/err.a")"
b=$(run 11 b) || fail "monkey replay failed: $(cat "$work/err.b")"
printf '%s' "$a" | grep -Eq '"monkey":\{"frames":6000,"taps":[0-9]+,"buttons":[0-9]+,"draws":[1-9][0-9]*,"back_keys":[1-9][0-9]*,"focus_blinks":[0-9]+,"views":\[[^]]*\],"screens":\[[^]]*\]\}' ||
  fail "no monkey counts in the summary: $a"
[ "$a" = "$b" ] || fail "the same seed played differently: $a / $b"
[ -f "$work/a/userdata.data" ] || fail "no save file after the monkey"

long=$("$bin" --monkey 20000 --seed 13 --data-dir "$work/c" -q 2>"$work/err.c" | tail -n 1) ||
  fail "long monkey run failed: $(cat "$work/err.c")"
for view in start map game shop pvp; do
  printf '%s' "$long" | grep -q "\"views\":\[[^]]*\"$view\"" || fail "the monkey never reached the view $view: $long"
done
for screen in startPanel bigMapPanel stageInfoPanel gamePanel timeCircle losePanel pausePanel shopPanel missionPanel pvpPanel; do
  printf '%s' "$long" | grep -q "\"screens\":\[[^]]*\"$screen\"" || fail "the monkey never saw $screen: $long"
done
printf '%s' "$long" | grep -Eq '"rounds":[1-9]' || fail "the monkey never finished a round: $long"

duel=$("$bin" --monkey 20000 --seed 1 --data-dir "$work/d" -q 2>"$work/err.d" | tail -n 1) ||
  fail "duelling monkey run failed: $(cat "$work/err.d")"
printf '%s' "$duel" | grep -Eq '"duels":[1-9]' || fail "the monkey never played a duel to its result: $duel"
for screen in pvpPanel gamePanelPVP pvpOverPanel; do
  printf '%s' "$duel" | grep -q "\"screens\":\[[^]]*\"$screen\"" || fail "the duelling monkey never saw $screen: $duel"
done

"$bin" --monkey 0 >/dev/null 2>&1; [ $? -eq 2 ] || fail "--monkey 0 was not refused with exit 2"
"$bin" --monkey 10 --frames 10 >/dev/null 2>&1; [ $? -eq 2 ] || fail "--monkey with --frames was not refused"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "monkey: all checks passed"
