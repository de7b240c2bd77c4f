# Sourced by the end-to-end scripts of a round's panels (round_panels.sh, revive_panels.sh): a
# private X server, a data folder with short levels, the game in its window at a size, clicks,
# real draws and screenshots checked for spots, all in the 540 x 960 layout scaled to the window.
# Expects bin and artifacts set, and sets k (1 at 540 x 960, 2 at 1080 x 1920) in the loop over
# the sizes.
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
need() { command -v "$1" >/dev/null || { echo "FAIL: $1 is missing (scripts/bootstrap installs it)"; exit 1; }; }
need Xvfb
need xdotool
need convert
need sqlite3
rm -rf "$artifacts"
mkdir -p "$artifacts"
export SDL_AUDIODRIVER=dummy

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_private_xvfb 1200x2000x24 161 230 "$work/xvfb.log"

# A player past the tutorial, with levels 7 and 8 cut short: level 7 is one windless shot that
# any hit wins; level 8 is two windless shots with one arrow and a task no shot reaches.
prepare() {
  local data=$1
  "$bin" --headless --frames 30 --data-dir "$data" >/dev/null 2>&1 || { echo "FAIL: the headless first run failed"; exit 1; }
  sqlite3 "$data/preferences.sqlite" "INSERT OR REPLACE INTO prefs VALUES ('PlayerGuide', 0, 1, NULL)" &&
    sqlite3 "$data/Raroder_config.sqlite" \
      "UPDATE levelconfig SET hitchance = 1, taskonescore = 1, windmin = 0, windmax = 0, jianbadistance = 8 WHERE id = 7;
       UPDATE levelconfig SET hitchance = 2, arrownum = 1, taskonescore = 99, windmin = 0, windmax = 0 WHERE id = 8;" ||
    { echo "FAIL: cannot prepare $data"; exit 1; }
}

pixel() { convert "$1" -format "%[fx:int(255*u.p{$2,$3}.r)] %[fx:int(255*u.p{$2,$3}.g)] %[fx:int(255*u.p{$2,$3}.b)]" info:; }
near() {  # near "R G B" R G B TOLERANCE
  local r g b
  read -r r g b <<<"$1"
  [ $((r > $2 ? r - $2 : $2 - r)) -le "$5" ] && [ $((g > $3 ? g - $3 : $3 - g)) -le "$5" ] &&
    [ $((b > $4 ? b - $4 : $4 - b)) -le "$5" ]
}
# Spots are given in the 540 x 960 layout and scaled to the window (k = 1 or 2).
shows() {
  local file=$1
  shift
  local spot
  for spot in "$@"; do
    set -- $spot
    near "$(pixel "$file" $(($1 * k)) $(($2 * k)))" "$3" "$4" "$5" 28 || return 1
  done
}
# Captures the window as the named screen once it shows its spots (at most 30 s).
screen() {
  local name=$1 file="$work/capture.png" deadline=$((SECONDS + 30))
  shift
  while :; do
    if import -window "$wid" "$file" 2>/dev/null && shows "$file" "$@"; then
      sleep 0.8  # what slides in settles before the picture that is kept
      import -window "$wid" "$artifacts/$size-$name.png" 2>/dev/null
      return 0
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      cp "$file" "$artifacts/$size-$name-NOT-SHOWN.png"
      fail "$size $name: not shown; at the spots: $(for s in "$@"; do set -- $s; echo -n "($1,$2)=$(pixel "$file" $(($1 * k)) $(($2 * k))) "; done)"
      return 1
    fi
    sleep 0.3
  done
}
# How many pixels of the rectangle W H X Y (540 x 960 layout) of the kept screen pass a colour test.
count() {
  local file="$artifacts/$size-$1.png"
  convert "$file" -crop "$(($2 * k))x$(($3 * k))+$(($4 * k))+$(($5 * k))" +repage -depth 8 txt:- | tail -n +2 |
    sed -E 's/.*: \(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/' | awk "{ r = \$1; g = \$2; b = \$3; if ($6) n++ } END { print n + 0 }"
}
at() { echo $(($1 * k)) $(($2 * k)); }
# The pointer leaves afterwards, so no button is shown hovered in the pictures.
click() { xdotool mousemove --window "$wid" $(at "$1" "$2") click 1; sleep 0.3; xdotool mousemove --window "$wid" 2 2; }
# A draw held at the centre and let go: the sight stays on the target.
shoot() {
  xdotool mousemove --window "$wid" $(at 270 480) mousedown 1
  sleep 0.7
  xdotool mouseup 1
  xdotool mousemove --window "$wid" 2 2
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
  xdotool mousemove --window "$wid" 2 2
}
start_game() {
  "$bin" --data-dir "$1" --window "$size" --seed 3 "${@:2}" >"$work/out" 2>"$work/err" &
  game_pid=$!
  wid=$(timeout 120 xdotool search --sync --onlyvisible --name '^tallowfen$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] || { echo "FAIL: no window appeared: $(cat "$work/err")"; exit 1; }
}
stop_game() {
  kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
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

