#!/usr/bin/env bash
# What a start costs the disk, counted by an LD_PRELOAD shim. A fresh install's first start makes
# the new player in one frame (six changes, each asking for a save) and writes it once, at the
# frame's end: one sync of the file and one of its folder; it copies the shipped configuration
# without syncs of its own and closes the preferences with their own few (five syncs in all, fewer
# than the saves asked for); a second start of the unchanged game syncs nothing and replaces nothing.
# Usage: quiet_start.sh TALLOWFEN SHIM
set -u
game=$1
shim=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dir=$(realpath "$work")/data
log=$work/calls
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

start() {
  : >"$log"
  TALLOWFEN_COUNT_DIR=$dir TALLOWFEN_COUNT_LOG=$log LD_PRELOAD=$shim \
    "$game" --headless --seconds 3 --data-dir "$dir" --quiet >"$work/out" 2>&1 ||
    fail "$1: the game stopped: $(cat "$work/out")"
}
count() { grep -c -e "$1" "$log"; }
kept() {
  stat -c '%n %i %s %.9Y' "$dir/userdata.data" "$dir/preferences.sqlite" "$dir/Raroder_config.sqlite" \
    "$dir/manifest.json"
}

start "first start"
saves=$(count "^rename $dir/userdata\.data$")
syncs=$(count "^sync ")
[ "$saves" -eq 1 ] || fail "first start: the new player was written $saves times, not once: $(cat "$log")"
[ "$(count "^rename $dir/Raroder_config\.sqlite$")" -eq 1 ] || fail "first start: the configuration was not copied in"
[ "$(count "^sync $dir/\.userdata\.data\..*\.tmp$")" -eq "$saves" ] ||
  fail "first start: not one sync of its own per save ($saves saves): $(cat "$log")"
[ "$(count "^sync .*\(Raroder_config\|manifest\)")" -eq 0 ] ||
  fail "first start: the shipped configuration's copy was synced: $(cat "$log")"
[ "$(count "^sync \*$")" -eq 0 ] || fail "first start: a whole-disk sync: $(cat "$log")"
# The save's own, its folder's, and the preferences' log, folder and database when they close.
[ "$syncs" -le 5 ] || fail "first start: $syncs syncs for $saves saves: $(cat "$log")"
echo "first start: $syncs syncs, $saves saves"

before=$(kept)
start "second start"
[ "$(count "^sync ")" -eq 0 ] || fail "second start: syncs: $(cat "$log")"
[ "$(count "^rename ")" -eq 0 ] || fail "second start: files replaced: $(cat "$log")"
[ "$(kept)" = "$before" ] || fail "second start: the kept files changed: $before / $(kept)"

echo "quiet_start.sh: $failures failure(s)"
[ "$failures" -eq 0 ]
