#!/usr/bin/env bash
# The program's command line, run for real: flags, the JSON summary, and clean failures.
# Usage: program.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Help and version exit 0.
"$bin" --help >"$work/help" 2>&1 || fail "--help exited non-zero"
grep -q -- "--data-dir" "$work/help" || fail "--help does not list --data-dir"
"$bin" --version | grep -q "^tallowfen " || fail "--version does not print the name"

# A headless run ends with the one-line JSON summary.
out=$("$bin" --headless --frames 5 --seed 7 --data-dir "$work/data" 2>"$work/err") || fail "headless run failed: $(cat "$work/err")"
last=$(printf '%s\n' "$out" | tail -n 1)
printf '%s' "$last" | grep -Eq '^\{"frames":5,"game_seconds":0\.083,"seed":7(,.*)?\}$' || fail "unexpected summary: $last"

out=$("$bin" --headless --seconds 1 --data-dir "$work/data" 2>/dev/null | tail -n 1)
printf '%s' "$out" | grep -q '"frames":60,' || fail "--seconds 1 did not run 60 frames: $out"
# A new player: 400 coins, chapter 1 with its first level, the start view up, no native side.
printf '%s' "$out" | grep -q '"coins":400,"chapters":\[1\],"levels":1,"view":"start","host":"none"' ||
  fail "unexpected game state in the summary: $out"
[ -f "$work/data/userdata.data" ] || fail "no save file in the data folder"
out=$("$bin" --headless --seconds 1 --host sim --data-dir "$work/data" 2>/dev/null | tail -n 1)
printf '%s' "$out" | grep -q '"host":"sim"' || fail "--host sim not in the summary: $out"

# The same seed gives the same run.
a=$("$bin" --headless --frames 30 --seed 3 --data-dir "$work/a" 2>/dev/null | tail -n 1)
b=$("$bin" --headless --frames 30 --seed 3 --data-dir "$work/b" 2>/dev/null | tail -n 1)
[ "$a" = "$b" ] || fail "two runs with one seed differ: $a / $b"

# Bad flags and unusable folders: a message and a plain non-zero exit, never a crash.
expect_failure() {
  local what=$1 pattern=$2
  shift 2
  "$@" >"$work/out" 2>&1
  local rc=$?
  if [ "$rc" -eq 0 ]; then fail "$what: exited 0"; fi
  if [ "$rc" -ge 128 ]; then fail "$what: crashed with status $rc"; fi
  grep -q -- "$pattern" "$work/out" || fail "$what: no message matching '$pattern' in: $(cat "$work/out")"
}
expect_failure "non-numeric --frames" "--frames" "$bin" --headless --frames x
expect_failure "zero --frames" "--frames" "$bin" --headless --frames 0
expect_failure "negative --seed" "--seed" "$bin" --headless --frames 1 --seed -5
expect_failure "unknown flag" "--bogus" "$bin" --bogus
expect_failure "both --frames and --seconds" "excludes" "$bin" --headless --frames 3 --seconds 2
expect_failure "bad --window" "--window" "$bin" --headless --window big
expect_failure "unknown --host" "--host" "$bin" --headless --host android
touch "$work/file"
expect_failure "data folder that is a file" "$work/file" "$bin" --headless --frames 1 --data-dir "$work/file"
mkdir -p "$work/ro" && chmod 500 "$work/ro"
if [ "$(id -u)" -ne 0 ]; then
  expect_failure "read-only data folder" "not writable" "$bin" --headless --frames 1 --data-dir "$work/ro"
fi

echo "program.sh: $failures failure(s)"
[ "$failures" -eq 0 ]
