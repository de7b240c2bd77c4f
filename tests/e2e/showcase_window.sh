#!/usr/bin/env bash
# The real program's --showcase demo in a window under Xvfb: it shows the target's gold centre and the
# panel where they belong, clicks on its button (through the X server, as a player's would) are
# counted in the summary, drawn in the counter and heard, a resized window keeps the panel
# fitted, and without a display the program says so and suggests --headless.
# Usage: showcase_window.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
source "$(dirname "$0")/lib/common.sh"
need Xvfb xdotool convert

# ---- no display: a clear message and a non-zero exit, never a crash -------------------------
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$bin" --showcase --frames 5 --data-dir "$work/nodisplay" >"$work/nd.out" 2>"$work/nd.err"
rc=$?
[ "$rc" -ne 0 ] || fail "no display: exited 0"
[ "$rc" -lt 128 ] || fail "no display: crashed with status $rc"
grep -q -- "--headless" "$work/nd.err" || fail "no display: no hint at --headless in: $(cat "$work/nd.err")"

# ---- a private X server on a free display number ----------------------------------------
# Another test may be taking a number at the same moment: when Xvfb cannot have it, try the next.
start_private_xvfb 1280x1200x24 91 160 "$work/xvfb.log"

# The sound goes to a file (SDL's disk driver) so the clicks can be heard by the test.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" \
  open_window --showcase --data-dir "$work/data" --seed 5 --screenshot "$work/last.png" || exit 1

# Number of pixels that differ between two images inside a rectangle WxH+X+Y.
changed() {
  convert "$1" -crop "$3" +repage "$work/crop_a.png" && convert "$2" -crop "$3" +repage "$work/crop_b.png" &&
    compare -metric AE -fuzz 20% "$work/crop_a.png" "$work/crop_b.png" null: 2>&1 | cut -d' ' -f1
}
is_gold() { read -r r g b <<<"$1"; [ "$r" -gt 200 ] && [ "$g" -gt 150 ] && [ "$b" -lt 110 ]; }
is_panel() { read -r r g b <<<"$1"; [ "$r" -ge 30 ] && [ "$r" -le 46 ] && [ "$g" -ge 44 ] && [ "$g" -le 60 ] && [ "$b" -ge 70 ] && [ "$b" -le 86 ]; }
# Captures the window into $1 until the check "$2" passes on it (a busy machine may be slow to
# draw), for at most $3 seconds; the last capture stays for the messages.
capture_until() {
  local file=$1 check=$2 deadline=$((SECONDS + $3))
  while :; do
    import -window "$wid" "$file" 2>/dev/null && eval "$check" && return 0
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.5
  done
}

# Where things are in the 540 × 960 window (the camera and layout of
# content/prefab/showcase/showcase.json): the target's centre at x 270, 38 % from the top; the
# panel's inner face left of its contents; the counter line and the button in the panel.
capture_until "$work/before.png" 'is_gold "$(pixel "$work/before.png" 270 377)"' 90 || true
size=$(identify -format "%wx%h" "$work/before.png" 2>/dev/null)
[ "$size" = "540x960" ] || fail "window is $size, expected 540x960"
gold=$(pixel "$work/before.png" 270 377)
is_gold "$gold" || fail "no gold target centre at (270, 377): $gold"
face=$(pixel "$work/before.png" 60 790)
is_panel "$face" || fail "no panel face at (60, 790): $face"

for _ in 1 2 3; do
  xdotool mousemove --window "$wid" 270 874 click 1
  sleep 0.6
done
capture_until "$work/clicked.png" '[ "$(changed "$work/before.png" "$work/clicked.png" 360x34+90+706)" -gt 50 ]' 60 || true
counter=$(changed "$work/before.png" "$work/clicked.png" 360x34+90+706)
[ "${counter:-0}" -gt 50 ] || fail "the counter text did not change ($counter pixels differ)"
title=$(changed "$work/before.png" "$work/clicked.png" 360x36+90+666)
[ "${title:-1}" -lt 10 ] || fail "the title changed too ($title pixels differ)"

# Resized, the canvas scales with the width: the panel stays centred, the target too.
xdotool windowsize "$wid" 720 1080
capture_until "$work/resized.png" '[ "$(identify -format "%wx%h" "$work/resized.png")" = 720x1080 ] && is_gold "$(pixel "$work/resized.png" 360 424)"' 60 ||
  fail "the resized window did not show the target at (360, 424)"
quit_game

printf '%s' "$summary" | grep -q '"showcase_clicks":3' || fail "summary does not count 3 clicks: $summary"
[ -f "$work/last.png" ] || fail "no screenshot written"
if [ -f "$work/last.png" ]; then
  size=$(identify -format "%wx%h" "$work/last.png")
  [ "$size" = "720x1080" ] || fail "screenshot is $size, expected the resized 720x1080"
  gold=$(pixel "$work/last.png" 360 424)
  is_gold "$gold" || fail "resized: no gold target centre at (360, 424): $gold"
  face=$(pixel "$work/last.png" 80 853)
  is_panel "$face" || fail "resized: no panel face at (80, 853): $face"
  right=$(pixel "$work/last.png" 640 853)
  is_panel "$right" || fail "resized: panel not centred, no face at (640, 853): $right"
fi

# Three taps were played: the sound output is not silence.
if [ -s "$work/sound.raw" ]; then
  loud=$(od -An -v -t d2 -w2 "$work/sound.raw" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > 2000) n++ } END { print n + 0 }')
  [ "$loud" -gt 100 ] || fail "the clicks were not heard ($loud loud samples)"
else
  fail "no sound output written"
fi

# Full screen on a bare X server (no window manager to grow the window): the picture still
# fills the whole screen, sky at the top right, grass at the bottom right.
"$bin" --showcase --frames 20 --fullscreen --data-dir "$work/full" --screenshot "$work/full.png" \
  >"$work/full.out" 2>"$work/full.err"
rc=$?
[ "$rc" -eq 0 ] || fail "full screen: the program exited with $rc: $(tail -n 5 "$work/full.err")"
if [ -f "$work/full.png" ]; then
  size=$(identify -format "%wx%h" "$work/full.png")
  [ "$size" = "1280x1200" ] || fail "full screen: screenshot is $size, expected the screen's 1280x1200"
  read -r r g b <<<"$(pixel "$work/full.png" 1270 10)"
  [ "$b" -gt 150 ] && [ "$b" -gt "$r" ] || fail "full screen: no sky at the top right: $r $g $b"
  read -r r g b <<<"$(pixel "$work/full.png" 1270 1190)"
  [ "$g" -gt 120 ] && [ "$g" -gt "$r" ] && [ "$g" -gt "$b" ] || fail "full screen: no grass at the bottom right: $r $g $b"
else
  fail "full screen: no screenshot written"
fi
finish
