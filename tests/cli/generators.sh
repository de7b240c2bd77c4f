#!/usr/bin/env bash
# The content the Python generators write is the content committed: each generator runs in a copy
# of tools/ and content/ (so the tree is never touched), must write something, and the copy must
# then hold exactly the committed files. A difference means a generator or its output was changed
# without the other: run the generator and commit what it writes, or mend it.
# Usage: generators.sh TALLOWFEN_BINARY BUILD_DIR (neither is used)
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
command -v python3 >/dev/null || { echo "FAIL: python3 is missing"; exit 1; }

cp -r "$root/tools" "$root/content" "$work/"
# Each generator with what it is run as; levels go to the SQL file they are kept in.
gens=(
  "prefabgen:python3 tools/prefabgen/gen.py"
  "uigen menus:python3 tools/uigen/gen_menus.py"
  "uigen round:python3 tools/uigen/gen_round.py"
  "uigen pvp:python3 tools/uigen/gen_pvp.py"
  "betweengen:python3 tools/betweengen/gen.py"
  "levelgen:python3 tools/levelgen/gen_levels.py >content/config/levelconfig.sql"
)
for g in "${gens[@]}"; do
  name=${g%%:*} cmd=${g#*:}
  script=$(printf '%s' "$cmd" | awk '{print $2}')
  [ -f "$work/$script" ] || { fail "$name: $script is not there (moved? point this test at it)"; continue; }
  touch "$work/stamp"
  command sleep 0.01 2>/dev/null
  (cd "$work" && PYTHONDONTWRITEBYTECODE=1 bash -c "$cmd") >"$work/$name.log" 2>&1 ||
    { fail "$name failed: $(tail -n 3 "$work/$name.log")"; continue; }
  [ -n "$(find "$work/content" -type f -newer "$work/stamp" -print -quit)" ] || fail "$name wrote nothing into content/"
done
if ! diff -r "$root/content" "$work/content" >"$work/diff" 2>&1; then
  fail "the generators write other content than is committed ($(grep -c '^diff\|^Only' "$work/diff") files):
$(grep '^diff\|^Only' "$work/diff" | head -n 20)"
fi
if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "generators: ${#gens[@]} runs reproduce the committed content"
