#!/usr/bin/env bash
# The game on a disk that fills up, its preference writes refused (ENOSPC) by an LD_PRELOAD shim:
# from the first one (not even the new file's table fits), after the first few (the new player's
# flags do not fit), and in the middle of play. Each time the game goes on to the end of its run
# (exit 0, the run's summary printed) with an error line for what could not be written, the
# progress is saved, the preferences on disk are never taken for damaged, and a later start on a
# disk with room again plays on.
# Usage: full_disk.sh TALLOWFEN SHIM
set -u
game=$1
shim=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run NAME DIR AFTER ARGS...: the game with preference writes failing after AFTER of them pass.
run() {
  local name=$1 dir=$2 after=$3
  shift 3
  TALLOWFEN_FAIL=write TALLOWFEN_FAIL_PATH=preferences TALLOWFEN_FAIL_AFTER=$after LD_PRELOAD=$shim \
    "$game" --headless --data-dir "$dir" "$@" >"$work/out" 2>"$work/err"
  local rc=$?
  [ "$rc" -eq 0 ] || fail "$name: the game stopped ($rc): $(grep -v '^\[info\]' "$work/err" | tail -3)"
  tail -1 "$work/out" | grep -q '^{"frames":' || fail "$name: no run summary: $(tail -1 "$work/out")"
  grep -q "^\[error\] cannot s.* the preference" "$work/err" ||
    fail "$name: no error line for the refused write: $(grep -v '^\[info\]' "$work/err" | head -3)"
  [ -s "$dir/userdata.data" ] || fail "$name: no progress saved"
}

run "first start, nothing fits" "$work/a" 0 --seconds 2
run "first start, the new player's flags do not fit" "$work/b" 20 --seconds 2
"$game" --headless --data-dir "$work/c" --seconds 2 -q >/dev/null 2>&1 || fail "a plain first start failed"
run "a full disk in the middle of play" "$work/c" 0 --seconds 120 --autoplay
grep -q '"rounds":[1-9]' "$work/out" || fail "the rounds did not go on: $(tail -1 "$work/out")"
# A disk that fails while the preferences are looked at tells nothing of the file: it stays.
ls "$work/c" | grep -q corrupt && fail "the preferences were set aside for the disk's failure: $(ls "$work/c")"

# Room again: the next start plays on.
"$game" --headless --data-dir "$work/b" --seconds 2 >"$work/out" 2>"$work/err" ||
  fail "the start after the full disk failed: $(grep -v '^\[info\]' "$work/err" | tail -3)"

echo "full_disk.sh: $failures failure(s)"
[ "$failures" -eq 0 ]
