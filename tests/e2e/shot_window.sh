#!/usr/bin/env bash
# A shot played in the real window under Xvfb, through the X server as a player's mouse would:
# press on the view, hold and wiggle for a second, let go; the arrow flies, the camera shows it in
# the target, and the run's summary counts the shot.
# Usage: shot_window.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
replayed=1  # played by its replay (tests/e2e/replays/); E2E_MODE=live drives it through X alone
source "$(dirname "$0")/lib/common.sh"
need Xvfb xdotool convert
start_private_xvfb 1280x1200x24 161 230 "$work/xvfb.log"

# Level 1: the target ten units out, no wind; the round is built and the shooting view entered.
[ "$e2e_mode" = replay ] || open_window --level 1 --seconds 120 --seed 7 --data-dir "$work/data" || exit 1

# Pixels of an image as "x y r g b" lines.
pixels() { convert "$1" -depth 8 txt:- | sed -n 's/^\([0-9]*\),\([0-9]*\): (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4 \5/p'; }
# "count cx cy" of the target's gold centre (rings 9, 10 and the bull's-eye), in full-size
# pixels, found on a quarter-size copy (a shell pass over every pixel is slow).
gold() {
  convert "$1" -sample 50% "$work/small.png" &&
    pixels "$work/small.png" | awk '$3 > 225 && $4 > 170 && $4 < 235 && $5 < 95 { n++; sx += $1; sy += $2 }
      END { if (n) printf "%d %d %d\n", 4 * n, 2 * sx / n, 2 * sy / n; else print "0 0 0" }'
}
# Pixels of the arrow's wooden shaft within r of (cx, cy): warm brown, unlike any ring's colour.
shaft() {
  local x0=$(($2 - $4)) y0=$(($3 - $4))
  [ "$x0" -lt 0 ] && x0=0
  [ "$y0" -lt 0 ] && y0=0
  convert "$1" -crop "$((2 * $4))x$((2 * $4))+$x0+$y0" +repage "$work/crop.png" &&
    pixels "$work/crop.png" | awk -v cx="$(($2 - x0))" -v cy="$(($3 - y0))" -v r="$4" '
  { dx = $1 - cx; dy = $2 - cy; if (dx * dx + dy * dy > r * r) next
    if ($3 < 90 || $3 > 245 || $4 >= $3 || $5 >= $4) next
    g = $4 / $3; b = $5 / $3
    if (g > 0.6 && g < 0.86 && b > 0.28 && b < 0.62) n++ }
  END { print n + 0 }'
}

# Pixels of the archer's green sleeves in the lower third (the first-person hands).
sleeves() {
  convert "$1" -sample 50% -crop 270x160+0+320 +repage "$work/low.png" &&
    pixels "$work/low.png" | awk '$4 > $3 + 50 && $4 > $5 + 50 { n++ } END { print n + 0 }'
}

# The shooting view is up once the target and the aiming hands show.
ready() {
  local n
  read -r n _ _ <<<"$(gold "$1")"
  [ "${n:-0}" -gt 5 ] && [ "$(sleeves "$1")" -gt 800 ]
}
# The camera shows the arrow in the target: a view where the gold centre is large, with the
# arrow's shaft standing in the rings around it.
best=""
arrow_in_target() {
  local n cx cy r s
  read -r n cx cy <<<"$(gold "$1")"
  [ "${n:-0}" -gt 1500 ] || return 1
  # The gold disc has radius 0.1176; look out to 0.45 (inside the white rings, clear of the rim).
  r=$(awk -v n="$n" 'BEGIN { printf "%d", sqrt(n / 3.14159) / 0.1176 * 0.45 }')
  s=$(shaft "$1" "$cx" "$cy" "$r")
  best="$best $s"
  [ "$s" -gt 40 ]
}

if [ "$e2e_mode" = replay ]; then
  # The replay's run, with a picture every tenth of a second from the release on for five seconds.
  replay="$replays_dir/shot_window-1.replay"
  up=$(sed -n 's/^\([0-9]*\) up 0 .*/\1/p' "$replay" | tail -n 1)
  [ -n "$up" ] || { fail "the replay has no release"; finish; }
  at=()
  for f in $(seq $((up + 6)) 6 $((up + 300))); do at+=(--screenshot-at "$f:$work/after-$f.png"); done
  open_window --data-dir "$work/data" "${at[@]}" || exit 1
  quit_game
  look view ready || fail "the shooting view with its target and the hands never showed"
  seen=0
  for f in $(seq $((up + 6)) 6 $((up + 300))); do
    [ -f "$work/after-$f.png" ] || { fail "no picture at frame $f"; break; }
    arrow_in_target "$work/after-$f.png" && { seen=1; cp "$work/after-$f.png" "$work/hit.png"; break; }
  done
  [ "$seen" -eq 1 ] || fail "no arrow seen in the target (shaft pixels per close view:$best)"
else
  wait_for=60 look view ready || fail "the shooting view with its target and the hands never showed"
  sleep 1

  # Draw, aim a hair and let go after a second and a half.
  xdotool mousemove --window "$wid" 270 520 mousedown 1
  for i in $(seq 1 12); do
    xdotool mousemove --window "$wid" $((270 + i % 2)) 520
    sleep 0.12
  done
  xdotool mouseup 1
  if [ "$e2e_mode" = record ]; then
    sleep 8  # the flight and the close-up: the replay takes its pictures there
  else
    wait_for=15 look hit arrow_in_target || fail "no arrow seen in the target (shaft pixels per close view:$best)"
  fi
fi

[ "$e2e_mode" = replay ] || quit_game
printf '%s' "$summary" | grep -q '"shots":1' || fail "the summary does not count the shot: $summary"
[ -f "$work/hit.png" ] && cp "$work/hit.png" "$2/shot_window_hit.png" 2>/dev/null
finish
