#!/usr/bin/env bash
# The between-rounds screens drawn for real under Xvfb (through the window backend, with the
# game's components on a scratch player), at 540x960 and 1080x1920: the shop's cards, buttons and
# coin purse where they belong, a purchase turning the buy button into the equipped state, the
# sign-in calendar's day to sign and, once signed, its tick; the mission card and the gift box.
# Usage: between_screens.sh TALLOWFEN_BINARY BUILD_DIR
set -u
build=$2
view="$build/tools/panelview/tallowfen-panelview"
assets="$build/assets"
source "$(dirname "$0")/lib/common.sh"
need Xvfb convert
[ -x "$view" ] || { echo "FAIL: $view was not built"; exit 1; }
# A private X server of its own (xvfb-run -a races other tests for a display number).
start_private_xvfb 1200x2000x24 161 230 "$work/xvfb.log"

# draw OUT WIDTH HEIGHT PANEL [args...]: one picture in a window of that size.
draw() {
  local out=$1 w=$2 h=$3
  shift 3
  SDL_VIDEODRIVER=x11 "$view" --assets-dir "$assets" --width "$w" --height "$h" \
    --data-dir "$work/data-$(basename "$out" .png)" --out "$out" "$@" >"$work/draw.log" 2>&1 ||
    { fail "drawing $out: $(tail -3 "$work/draw.log")"; return 1; }
}

# looks FILE X Y RRGGBB [TOLERANCE]: the pixel at a point of the 540x960 layout (scaled to the
# picture) is close to the colour.
looks() {
  local file=$1 x=$2 y=$3 want=$4 tol=${5:-40}
  local w r g b
  w=$(identify -format '%w' "$file")
  read -r r g b <<<"$(pixel "$file" $((x * w / 540)) $((y * w / 540)))"
  local wr=$((16#${want:0:2})) wg=$((16#${want:2:2})) wb=$((16#${want:4:2}))
  local d=$(((r - wr) * (r - wr) + (g - wg) * (g - wg) + (b - wb) * (b - wb)))
  if [ "$d" -gt $((tol * tol * 3)) ]; then
    fail "$(basename "$file") at ($x,$y): rgb($r,$g,$b), expected #$want"
  fi
}

for size in 540x960 1080x1920; do
  w=${size%x*}
  h=${size#*x}
  s="$work/shop-$size.png"
  draw "$s" "$w" "$h" prefab/ui/shopPanel --coins 1500 || continue
  looks "$s" 28 780 E8BA60        # the bow card's gold frame
  looks "$s" 270 760 26344E 30    # its deep-blue inner card
  looks "$s" 45 150 E8BA60        # the open tab
  looks "$s" 384 55 F6C945 60     # the coin of the purse
  b="$work/buy-$size.png"
  draw "$b" "$w" "$h" prefab/ui/shopPanel --coins 1500 --click right --click coin || continue
  looks "$b" 330 865 5CB85C 60    # bow 2 bought: the equip state on a green button (dimmed: it is equipped)
  c="$work/calendar-$size.png"
  draw "$c" "$w" "$h" prefab/ui/dailyPanel --seconds 1 || continue
  looks "$c" 72 250 E8BA60 60     # day 1, the day to sign, framed in gold
  looks "$c" 165 710 5CB85C 40    # the sign-in button
  d="$work/signed-$size.png"
  draw "$d" "$w" "$h" prefab/ui/dailyPanel --click ok --seconds 0.02 || continue
  looks "$d" 112 165 5CB85C 60    # day 1 signed: the green tick badge (the card on its way out)
  m="$work/mission-$size.png"
  draw "$m" "$w" "$h" prefab/ui/missionPanel --seconds 1 || continue
  looks "$m" 270 625 5CB85C 40    # the START button
  g="$work/gift-$size.png"
  draw "$g" "$w" "$h" prefab/ui/giftPanel --seconds 1 || continue
  looks "$g" 230 440 E2574C 60    # the red gift box
done

if [ "$failures" -ne 0 ]; then
  mkdir -p "$build/e2e-shots" && cp "$work"/*.png "$build/e2e-shots/" 2>/dev/null
  echo "pictures kept in $build/e2e-shots"
fi
finish
