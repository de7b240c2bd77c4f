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
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
command -v xvfb-run >/dev/null || { echo "FAIL: xvfb-run is missing (scripts/bootstrap installs it)"; exit 1; }
command -v convert >/dev/null || { echo "FAIL: convert is missing (scripts/bootstrap installs it)"; exit 1; }
[ -x "$view" ] || { echo "FAIL: $view was not built"; exit 1; }

# draw OUT WIDTH HEIGHT PANEL [args...]: one picture through an X server of that size.
draw() {
  local out=$1 w=$2 h=$3
  shift 3
  SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 ${w}x${h}x24" "$view" --assets-dir "$assets" --width "$w" --height "$h" \
    --data-dir "$work/data-$(basename "$out" .png)" --out "$out" "$@" >"$work/draw.log" 2>&1 ||
    { fail "drawing $out: $(tail -3 "$work/draw.log")"; return 1; }
}

# near FILE X Y RRGGBB [TOLERANCE]: the pixel at a point of the 540x960 layout (scaled to the
# picture) is close to the colour.
near() {
  local file=$1 x=$2 y=$3 want=$4 tol=${5:-40}
  local w
  w=$(identify -format '%w' "$file")
  local sx=$((x * w / 540)) sy=$((y * w / 540))
  local got
  got=$(convert "$file" -format "%[fx:int(255*p{$sx,$sy}.r)] %[fx:int(255*p{$sx,$sy}.g)] %[fx:int(255*p{$sx,$sy}.b)]" info:)
  read -r r g b <<<"$got"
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
  near "$s" 28 780 E8BA60        # the bow card's gold frame
  near "$s" 270 760 26344E 30    # its deep-blue inner card
  near "$s" 45 150 E8BA60        # the open tab
  near "$s" 384 55 F6C945 60     # the coin of the purse
  b="$work/buy-$size.png"
  draw "$b" "$w" "$h" prefab/ui/shopPanel --coins 1500 --click right --click coin || continue
  near "$b" 330 865 5CB85C 60    # bow 2 bought: the equip state on a green button (dimmed: it is equipped)
  c="$work/calendar-$size.png"
  draw "$c" "$w" "$h" prefab/ui/dailyPanel --seconds 1 || continue
  near "$c" 72 250 E8BA60 60     # day 1, the day to sign, framed in gold
  near "$c" 165 710 5CB85C 40    # the sign-in button
  d="$work/signed-$size.png"
  draw "$d" "$w" "$h" prefab/ui/dailyPanel --click ok --seconds 0.02 || continue
  near "$d" 112 165 5CB85C 60    # day 1 signed: the green tick badge (the card on its way out)
  m="$work/mission-$size.png"
  draw "$m" "$w" "$h" prefab/ui/missionPanel --seconds 1 || continue
  near "$m" 270 625 5CB85C 40    # the START button
  g="$work/gift-$size.png"
  draw "$g" "$w" "$h" prefab/ui/giftPanel --seconds 1 || continue
  near "$g" 230 440 E2574C 60    # the red gift box
done

if [ "$failures" -ne 0 ]; then
  mkdir -p "$build/e2e-shots" && cp "$work"/*.png "$build/e2e-shots/" 2>/dev/null
  echo "$failures check(s) failed; pictures kept in $build/e2e-shots"
  exit 1
fi
echo "between-rounds screens: all checks passed"
