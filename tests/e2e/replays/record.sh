#!/usr/bin/env bash
# Records the replays the window tests play: runs each replayed test of tests/e2e live, through
# the X server as before, with every window run recorded into tests/e2e/replays/SCRIPT-N.replay
# (SCRIPT-WxH-N for the runs at a window size) and a mark wherever the test looked at a screen. Run it on a quiet machine after a change that
# moves what a test clicks (a button, a panel, a round's rules), and commit the replays it writes.
# Usage: tests/e2e/replays/record.sh [TALLOWFEN_BINARY [BUILD_DIR]] [-- SCRIPT...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
e2e=$(dirname "$here")
bin=${1:-$e2e/../../build/default/tallowfen}
build=${2:-$(dirname "$bin")}
scripts=()
while [ $# -gt 0 ]; do [ "$1" = -- ] && { shift; scripts=("$@"); break; }; shift; done
[ ${#scripts[@]} -eq 0 ] && scripts=($(grep -l '^replayed=1' "$e2e"/*.sh | xargs -n1 basename | sed 's/\.sh$//'))
status=0
for s in "${scripts[@]}"; do
  rm -f "$here/$s"-*.replay
  echo "== recording $s"
  E2E_MODE=record bash "$e2e/$s.sh" "$bin" "$build" || { echo "record: $s failed while recording"; status=1; }
  ls "$here/$s"-*.replay 2>/dev/null | sed 's/^/  /'
done
exit $status
