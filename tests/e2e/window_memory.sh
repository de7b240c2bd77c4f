#!/usr/bin/env bash
# The window's memory stays bounded while it draws frame after frame, also on SDL's offscreen
# driver (which never waits for a frame by itself): the resident peak of a run that draws every
# frame stays under the limit.
# Usage: window_memory.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
limit_kb=$((150 * 1024))
frames=900

SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --redraw --frames "$frames" --data-dir "$work/data" \
  >"$work/out" 2>"$work/err" &
pid=$!
peak=0
while kill -0 "$pid" 2>/dev/null; do
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
  [ -n "$hwm" ] && [ "$hwm" -gt "$peak" ] && peak=$hwm
  sleep 0.1
done
wait "$pid"
rc=$?
failures=0
if [ "$rc" -ne 0 ]; then
  echo "FAIL: the offscreen run exited $rc: $(tail -5 "$work/err")"
  failures=1
elif ! grep -q "\"frames\":$frames" "$work/out"; then
  echo "FAIL: the run did not report $frames frames: $(tail -1 "$work/out")"
  failures=1
elif [ "$peak" -le 0 ]; then
  echo "FAIL: no memory figure was read while the program ran"
  failures=1
elif [ "$peak" -ge "$limit_kb" ]; then
  echo "FAIL: resident peak $((peak / 1024)) MB over $frames frames, limit $((limit_kb / 1024)) MB"
  failures=1
else
  echo "resident peak $((peak / 1024)) MB over $frames drawn frames (limit $((limit_kb / 1024)) MB)"
fi
echo "window_memory.sh: $failures failure(s)"
[ "$failures" -eq 0 ]
