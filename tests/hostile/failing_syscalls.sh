#!/usr/bin/env bash
# Saves through the real store while one system call fails (LD_PRELOAD shim): the open of the
# temp file, a write, the fsync or the rename. Each time the game goes on with a log line, the
# previous save stays whole, no temp file is left, and the next save that can land does.
# Usage: failing_syscalls.sh SAVE_LOOP SHIM
set -u
loop=$1
shim=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for call in open write fsync rename; do
  dir="$work/$call"
  "$loop" "$dir" 5 >"$work/out" 2>"$work/err" || fail "$call: a plain run failed: $(cat "$work/err")"
  before=$(cat "$dir/userdata.data")
  grep -q '"Coin":405,' "$dir/userdata.data" || fail "$call: unexpected first save: $before"

  for errno in 28 5; do  # ENOSPC, EIO
    TALLOWFEN_FAIL=$call TALLOWFEN_FAIL_PATH=userdata.data TALLOWFEN_FAIL_ERRNO=$errno LD_PRELOAD=$shim \
      "$loop" "$dir" 3 >"$work/out" 2>"$work/err"
    rc=$?
    [ "$rc" -eq 0 ] || fail "$call/$errno: the game stopped ($rc): $(cat "$work/err")"
    grep -q "^saved 408$" "$work/out" || fail "$call/$errno: the purse did not go on in memory: $(cat "$work/out")"
    [ "$(grep -c "cannot save the progress" "$work/err")" -eq 3 ] ||
      fail "$call/$errno: expected one log line per failed save: $(cat "$work/err")"
    [ "$(cat "$dir/userdata.data")" = "$before" ] || fail "$call/$errno: the previous save changed"
    leftovers=$(find "$dir" -name '.userdata.data.*' | wc -l)
    [ "$leftovers" -eq 0 ] || fail "$call/$errno: $leftovers temp file(s) left: $(ls -a "$dir")"
  done

  "$loop" "$dir" 1 >"$work/out" 2>"$work/err" || fail "$call: the run after the failures failed"
  grep -q "^loaded 405$" "$work/out" || fail "$call: the previous save did not load: $(cat "$work/out")"
  grep -q '"Coin":406,' "$dir/userdata.data" || fail "$call: the next save did not land"
done

echo "failing_syscalls.sh: $failures failure(s)"
[ "$failures" -eq 0 ]
