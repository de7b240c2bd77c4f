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
printf '%s' "$out" | grep -q '"coins":400,"chapters":\[1\],"levels":1,"view":"start","level":null,"host":"none"' ||
  fail "unexpected game state in the summary: $out"
[ -f "$work/data/userdata.data" ] || fail "no save file in the data folder"
out=$("$bin" --headless --seconds 1 --host sim --data-dir "$work/data" 2>/dev/null | tail -n 1)
printf '%s' "$out" | grep -q '"host":"sim"' || fail "--host sim not in the summary: $out"

# --level builds that level's round straight away (1 ... 120; others are bad flags, below).
for level in 1 37 120; do
  out=$("$bin" --headless --seconds 6 --level $level --data-dir "$work/lvl" 2>/dev/null | tail -n 1)
  printf '%s' "$out" | grep -q "\"view\":\"game\",\"level\":$level," || fail "--level $level is not in play: $out"
done

# The same seed gives the same run.
a=$("$bin" --headless --frames 30 --seed 3 --data-dir "$work/a" 2>/dev/null | tail -n 1)
b=$("$bin" --headless --frames 30 --seed 3 --data-dir "$work/b" 2>/dev/null | tail -n 1)
[ "$a" = "$b" ] || fail "two runs with one seed differ: $a / $b"

# Bad flags and unusable folders: a message and exit 2, never a crash or a hang.
expect_failure() {
  local what=$1 pattern=$2
  shift 2
  timeout 60 "$@" >"$work/out" 2>&1
  local rc=$?
  if [ "$rc" -ne 2 ]; then fail "$what: exited $rc, not 2"; fi
  grep -q -- "$pattern" "$work/out" || fail "$what: no message matching '$pattern' in: $(cat "$work/out")"
}
expect_failure "non-numeric --frames" "--frames" "$bin" --headless --frames x
expect_failure "zero --frames" "--frames" "$bin" --headless --frames 0
expect_failure "negative --seed" "--seed" "$bin" --headless --frames 1 --seed -5
expect_failure "unknown flag" "--bogus" "$bin" --bogus
expect_failure "both --frames and --seconds" "excludes" "$bin" --headless --frames 3 --seconds 2
expect_failure "bad --window" "--window" "$bin" --headless --window big
expect_failure "unknown --host" "--host" "$bin" --headless --host android
expect_failure "tiny --window" "--window" "$bin" --headless --frames 1 --window 00x00
for level in 0 121 999 -1 x; do
  expect_failure "--level $level" "--level" "$bin" --headless --frames 1 --level "$level" --data-dir "$work/data"
done
for seconds in nan NaN inf -inf 1e400 0 -1 0x1p3; do
  expect_failure "--seconds $seconds" "--seconds" "$bin" --headless --seconds "$seconds" --data-dir "$work/data"
done
for scale in nan 0 0.2 1.5 -1 x ""; do
  expect_failure "--render-scale '$scale'" "--render-scale" "$bin" --headless --frames 1 --render-scale "$scale" --data-dir "$work/data"
done
for seed in 18446744073709551616 99999999999999999999999 0x10 1e3 ""; do
  expect_failure "--seed '$seed'" "--seed" "$bin" --headless --frames 1 --seed "$seed" --data-dir "$work/data"
done
out=$("$bin" --headless --frames 1 --seed 18446744073709551615 --data-dir "$work/data" 2>/dev/null | tail -n 1)
printf '%s' "$out" | grep -q '"seed":18446744073709551615,' || fail "the largest seed was not taken as given: $out"

# Something other than a file where the game keeps the player's own files (a folder, a FIFO) makes
# the data folder unusable, for a new player as for one with progress; nothing is moved or waited
# on. Where the installed configuration goes, it is set aside and the shipped one put back.
# odd_file DIR NAME KIND PLAYER: a data folder DIR (a returning player's has played once) with a
# folder or FIFO (KIND) at NAME.
odd_file() {
  local dir=$1 name=$2 kind=$3 player=$4
  mkdir -p "$dir"
  if [ "$player" = returning ]; then
    "$bin" --headless --frames 1 --data-dir "$dir" >/dev/null 2>&1 || fail "$dir: first run failed"
    rm -f "$dir/$name"
  fi
  if [ "$kind" = folder ]; then mkdir "$dir/$name"; else mkfifo "$dir/$name"; fi
}
for name in userdata.data preferences.sqlite; do
  for kind in folder fifo; do
    for player in new returning; do
      dir="$work/odd-$name-$kind-$player"
      odd_file "$dir" "$name" "$kind" "$player"
      expect_failure "$kind at $name ($player player)" "$dir/$name\" is not a file" \
        "$bin" --headless --frames 1 --data-dir "$dir"
      if [ "$kind" = folder ]; then [ -d "$dir/$name" ]; else [ -p "$dir/$name" ]; fi || fail "$dir/$name was moved"
    done
  done
done
for kind in folder fifo; do
  for player in new returning; do
    dir="$work/odd-config-$kind-$player"
    odd_file "$dir" Raroder_config.sqlite "$kind" "$player"
    timeout 60 "$bin" --headless --seconds 2 --data-dir "$dir" >"$work/out" 2>"$work/err"
    rc=$?
    out=$(tail -n 1 "$work/out")
    [ "$rc" -eq 0 ] || fail "$kind at the configuration ($player player): exited $rc: $(cat "$work/err")"
    printf '%s' "$out" | grep -q '"view":"start"' || fail "$kind at the configuration ($player player): $out"
    grep -q "is not a file; it was moved to" "$work/err" || fail "$kind at the configuration: no message: $(cat "$work/err")"
    [ -f "$dir/Raroder_config.sqlite" ] && [ -f "$dir/manifest.json" ] || fail "$dir: the shipped configuration is not back"
    [ -e "$dir/Raroder_config.sqlite.corrupt" ] || fail "$dir: the $kind was not set aside"
  done
done
touch "$work/file"
expect_failure "data folder that is a file" "$work/file" "$bin" --headless --frames 1 --data-dir "$work/file"
mkdir -p "$work/ro" && chmod 500 "$work/ro"
if [ "$(id -u)" -ne 0 ]; then
  expect_failure "read-only data folder" "not writable" "$bin" --headless --frames 1 --data-dir "$work/ro"
fi

echo "program.sh: $failures failure(s)"
[ "$failures" -eq 0 ]
