#!/usr/bin/env bash
# Kills the game with SIGKILL in the middle of a stream of saves, again and again: every time the
# save file reads back whole, holds at least every save that had returned (and at most the one in
# flight), and nothing is ever set aside as damaged.
# Usage: kill_during_save.sh SAVE_LOOP [ROUNDS]
set -u
loop=$1
rounds=${2:-25}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
dir="$work/data"
RANDOM=7

for ((i = 1; i <= rounds; i++)); do
  # Emptied here, not by the redirection in the child, which could run after the wait below has
  # already read the previous round's lines.
  : >"$work/acks"
  "$loop" "$dir" 0 >>"$work/acks" 2>"$work/err" &
  pid=$!
  # Until the first save has returned, then a little longer: the kill lands at a random point of
  # a save (open, write, fsync, rename).
  for _ in $(seq 1 3000); do grep -q "^saved" "$work/acks" && break; sleep 0.01; done
  sleep "0.0$((RANDOM % 10))$((RANDOM % 10))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
  acked=$(grep "^saved" "$work/acks" | tail -n 1 | cut -d' ' -f2)
  [ -n "$acked" ] || { fail "round $i: no save returned before the kill: $(cat "$work/err")"; continue; }

  "$loop" "$dir" 1 >"$work/check" 2>"$work/err" || fail "round $i: the next start failed: $(cat "$work/err")"
  loaded=$(grep "^loaded" "$work/check" | cut -d' ' -f2)
  if [ -z "$loaded" ] || [ "$loaded" -lt "$acked" ] || [ "$loaded" -gt $((acked + 1)) ]; then
    fail "round $i: saves up to $acked had returned, the next start loaded '$loaded'"
  fi
  ! grep -q "could not be read" "$work/err" || fail "round $i: the save was damaged: $(cat "$work/err")"
  # The temp file of the save in flight is cleared by the next save.
  stale=$(find "$dir" -name '.userdata.data.*.tmp' | wc -l)
  [ "$stale" -eq 0 ] || fail "round $i: $stale temp file(s) of killed runs left: $(ls -a "$dir")"
done
[ -z "$(find "$dir" -name 'userdata.data.*')" ] || fail "something was set aside: $(ls -a "$dir")"

echo "kill_during_save.sh: $failures failure(s) in $rounds rounds"
[ "$failures" -eq 0 ]
