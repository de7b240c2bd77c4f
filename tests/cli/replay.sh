#!/usr/bin/env bash
# Replays headless: a monkey's run and a built-in player's round recorded with --record play back
# with --replay to the same summary (and recording the replay gives the same file again); a replay
# on another progress warns; bad, cut-short, foreign and newer files exit 2 with a message and
# touch no data folder.
# Usage: replay.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The summary without the monkey's own counts (a replay has no monkey).
plain() { sed -E 's/,"monkey":\{.*\}\}$/}/'; }

rec=$("$bin" --monkey 8000 --seed 21 --data-dir "$work/m1" -q --record "$work/monkey.replay" 2>"$work/err" | tail -n 1) ||
  fail "the recorded monkey run failed: $(tail -3 "$work/err")"
head -n 1 "$work/monkey.replay" | grep -qx 'tallowfen-replay 1' || fail "the replay does not start with its magic line"
grep -Eq '^[0-9]+ (down|move|up) ' "$work/monkey.replay" || fail "the monkey's touches are not in the replay"
grep -Eq '^[0-9]+ focus 0$' "$work/monkey.replay" || fail "the monkey's focus changes are not in the replay"
tail -n 1 "$work/monkey.replay" | grep -qx 'end 8000' || fail "the replay does not end at frame 8000: $(tail -n 1 "$work/monkey.replay")"
got=$("$bin" --headless --replay "$work/monkey.replay" --data-dir "$work/m2" -q --record "$work/again.replay" 2>"$work/err" | tail -n 1) ||
  fail "the replay failed: $(tail -3 "$work/err")"
[ "$(printf '%s' "$rec" | plain)" = "$got" ] || fail "the replay ended differently: $(printf '%s' "$rec" | plain) / $got"
cmp -s "$work/monkey.replay" "$work/again.replay" || fail "recording the replay gave another file: $(diff "$work/monkey.replay" "$work/again.replay" | head -5)"
[ -s "$work/err" ] && fail "the replay on the same (empty) start warned: $(cat "$work/err")"

# A round of the built-in player from a level's start: its own touches are made again, not read.
rec=$("$bin" --headless --autoplay 0.9 --level 2 --seconds 40 --seed 4 --data-dir "$work/a1" -q --record "$work/auto.replay" 2>"$work/err" | tail -n 1) ||
  fail "the recorded built-in player failed: $(tail -3 "$work/err")"
grep -qx 'option level 2' "$work/auto.replay" || fail "the level is not in the replay's start"
got=$("$bin" --headless --replay "$work/auto.replay" --data-dir "$work/a2" 2>/dev/null | tail -n 1)
[ "$rec" = "$got" ] || fail "the built-in player's replay ended differently: $rec / $got"
printf '%s' "$got" | grep -Eq '"shots":[1-9]' || fail "the replayed round shot nothing: $got"
# On the progress the round left behind, the replay says it may go another way.
"$bin" --headless --replay "$work/auto.replay" --data-dir "$work/a1" -q >/dev/null 2>"$work/err"
grep -q 'not the one the replay started from' "$work/err" || fail "no warning for another progress: $(cat "$work/err")"

# Bad files: message, exit 2, no data folder made.
good=$(cat "$work/auto.replay")
printf '%s' "${good%end*}" >"$work/cut.replay"
printf '\x89PNG\r\n\x1a\n' >"$work/foreign.replay"
sed 's/^tallowfen-replay 1$/tallowfen-replay 9/' "$work/auto.replay" >"$work/newer.replay"
sed 's/^events$/events\n3 swipe 0 1 2/' "$work/auto.replay" >"$work/kind.replay"
for c in "cut:truncated" "foreign:not a tallowfen replay" "newer:newer than this build reads" \
         "kind:\"swipe\" is an event this build does not know" "missing:No such file"; do
  name=${c%%:*} says=${c#*:}
  "$bin" --headless --replay "$work/$name.replay" --data-dir "$work/bad-$name" >/dev/null 2>"$work/err"
  rc=$?
  [ $rc -eq 2 ] || fail "$name replay: exit $rc, not 2"
  grep -q -- "--replay $work/$name.replay: .*$says" "$work/err" || fail "$name replay: the message does not say \"$says\": $(cat "$work/err")"
  [ -e "$work/bad-$name" ] && fail "$name replay: the data folder was made"
done
"$bin" --headless --replay "$work/auto.replay" --seed 3 >/dev/null 2>&1; [ $? -eq 2 ] || fail "--replay with --seed was not refused"
"$bin" --replay "$work/auto.replay" --window 600x800 >/dev/null 2>&1; [ $? -eq 2 ] || fail "--replay with --window was not refused"
"$bin" --headless --screenshot-at 5:x.png >/dev/null 2>&1; [ $? -eq 2 ] || fail "--screenshot-at headless was not refused"
"$bin" --screenshot-at 5 >/dev/null 2>&1; [ $? -eq 2 ] || fail "--screenshot-at without a file was not refused"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "replay: all checks passed"
