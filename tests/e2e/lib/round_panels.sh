# Sourced by the end-to-end scripts of a round's panels (round_panels.sh, revive_panels.sh), over
# common.sh: a private X server, a data folder with short levels, real draws, and the spots of
# each panel in the 540 x 960 layout scaled to the window.
# Expects bin and artifacts set; the scripts set size, k (1 at 540 x 960, 2 at 1080 x 1920) and
# shots (artifacts/size) in their loop over the sizes.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
need Xvfb xdotool convert sqlite3
keep_screens "$artifacts"
start_private_xvfb 1200x2000x24 161 230 "$work/xvfb.log"
tolerance=28 settle=0.8 wait_for=30

# A player past the tutorial, with levels 7 and 8 cut short: level 7 is one windless shot that
# any hit wins; level 8 is two windless shots with one arrow and a task no shot reaches.
prepare() {
  local data=$1
  past_tutorial "$data" || exit 1
  sqlite3 "$data/Raroder_config.sqlite" \
    "UPDATE levelconfig SET hitchance = 1, taskonescore = 1, windmin = 0, windmax = 0, jianbadistance = 8 WHERE id = 7;
     UPDATE levelconfig SET hitchance = 2, arrownum = 1, taskonescore = 99, windmin = 0, windmax = 0 WHERE id = 8;" ||
    { echo "FAIL: cannot prepare $data"; exit 1; }
}

# A draw held at the centre and let go: the sight stays on the target. While recording, the
# game steps at the fixed 1/60 s, slower than the clock at 1080 x 1920: the draw is held longer.
shoot() {
  xdotool mousemove --window "$wid" $(at 270 480) mousedown 1
  if [ "$e2e_mode" = record ]; then sleep 2.5; else sleep 0.7; fi
  xdotool mouseup 1
  xdotool mousemove --window "$wid" ${park:-2 2}
}
# A draw dragged far to the right for a few seconds: the aim turns off the target.
shoot_wide() {
  xdotool mousemove --window "$wid" $(at 270 480) mousedown 1
  local x
  for x in 300 340 380 420 460 500; do
    sleep 0.1
    xdotool mousemove --window "$wid" $(at "$x" 480)
  done
  sleep 3
  xdotool mouseup 1
  xdotool mousemove --window "$wid" ${park:-2 2}
}
# Spots of each screen in the 540 x 960 layout: "x y R G B": the card's gold frame (#E8BA60) with
# the deep-blue card (#26344E) inside it (the range's hay bales are gold too), green pills
# (#5CB85C), lit stars, the pictures' gold centres.
# The shooting view, ready for a draw: the item bar's wind item is up (gold rim, white icon).
READY=("440 680 232 186 96" "480 680 255 255 255")
PAUSE=("38 430 232 186 96" "60 480 38 52 78" "200 545 92 184 92")
RATE=("38 500 232 186 96" "60 500 38 52 78" "270 428 255 216 84" "175 700 92 184 92")
WIN=("34 400 232 186 96" "55 400 38 52 78" "270 280 255 210 63" "360 650 92 184 92")
CARD=("135 185 200 70 60" "200 630 92 184 92")
LOSE=("40 420 232 186 96" "60 420 38 52 78" "270 395 255 210 63" "370 620 92 184 92")
PAGES=("270 189 255 255 255" "60 800 38 52 78")
REVIVE=("40 420 232 186 96" "60 420 38 52 78" "326 415 92 184 92" "372 630 92 184 92")
EARN=("50 420 232 186 96" "70 420 38 52 78" "325 420 92 184 92" "200 615 92 184 92")
LOSE_NATIVE=("40 300 232 186 96" "60 300 38 52 78" "270 235 255 210 63" "370 455 92 184 92")
gold='r > 200 && g > 150 && b < 120'
green='g > r + 40 && g > b + 40'
white='r > 200 && g > 200 && b > 200'

