#!/usr/bin/env bash
# The window's memory stays bounded while it draws frame after frame, also on SDL's offscreen
# driver (which never waits for a frame by itself): the resident peak of a run that draws every
# frame stays under the limit.
# Usage: window_memory.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
source "$(dirname "$0")/lib/common.sh"
limit_kb=$((150 * 1024))
frames=900

SDL_VIDEODRIVER=offscreen "$bin" --redraw --frames "$frames" --data-dir "$work/data" \
  >"$work/out" 2>"$work/err" &
game_pid=$!
peak=0
while kill -0 "$game_pid" 2>/dev/null; do
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$game_pid/status" 2>/dev/null)
  [ -n "$hwm" ] && [ "$hwm" -gt "$peak" ] && peak=$hwm
  sleep 0.1
done
wait "$game_pid"
rc=$?
game_pid=""
if [ "$rc" -ne 0 ]; then
  fail "the offscreen run exited $rc: $(tail -5 "$work/err")"
elif ! grep -q "\"frames\":$frames" "$work/out"; then
  fail "the run did not report $frames frames: $(tail -1 "$work/out")"
elif [ "$peak" -le 0 ]; then
  fail "no memory figure was read while the program ran"
elif [ "$peak" -ge "$limit_kb" ]; then
  fail "resident peak $((peak / 1024)) MB over $frames frames, limit $((limit_kb / 1024)) MB"
else
  echo "resident peak $((peak / 1024)) MB over $frames drawn frames (limit $((limit_kb / 1024)) MB)"
fi
finish
