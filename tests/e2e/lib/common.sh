# Sourced first by every end-to-end script: a scratch folder and the cleanup that ends what the
# script started, failures counted, the tools checked, pixels read and compared, a player past the
# tutorial, the game started in its window and ended, and the closing line.
# Expects bin set where the game is run. Spots and rectangles are given in the 540 x 960 layout and
# scaled by k (the window's width / 540, 1 until the script sets it).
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
need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/bootstrap installs it)"; exit 1; }
  done
}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
k=1
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

# How the window runs go. "live": the script drives the window through the X server and waits on
# its pictures (the scripts that prove the real input path). A script that sets replayed=1 before
# sourcing plays "replay": each run is the replay kept as tests/e2e/replays/SCRIPT-N.replay (N
# counts the runs; SCRIPT-WxH-N at each window size of at_size), played at the fixed step to its end, and each `screen` judges the picture at
# the replay's next mark; clicks, keys and pauses are the replay's, so xdotool and sleep do
# nothing. "record" (E2E_MODE=record, tests/e2e/replays/record.sh) is live with each run recorded
# into that replay and a mark sent wherever `screen` has seen its spots.
replays_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../replays" && pwd)"
script_name=$(basename "$0" .sh)
if [ "${replayed:-0}" = 1 ]; then e2e_mode=${E2E_MODE:-replay}; else e2e_mode=live; fi
run_no=0
mark_no=0
if [ "$e2e_mode" = replay ]; then
  xdotool() { :; }
  sleep() { :; }
fi

# keep_screens DIR: the screenshots of this run go to DIR (emptied first); shots is where screen
# keeps them, DIR itself until a script splits it by size.
keep_screens() {
  artifacts=$1
  shots=$1
  local one
  if [ -n "${SIZES:-}" ]; then
    # One size of several, run beside the others: only its own folder is emptied.
    for one in $SIZES; do rm -rf "${artifacts:?}/$one"; done
  else
    rm -rf "$artifacts"
  fi
  mkdir -p "$artifacts"
}

# at_size WxH: the window's size for the runs to come, k to match, and their screenshots kept
# under artifacts/WxH.
at_size() {
  size=$1
  k=$((${size%x*} / 540))
  run_no=0  # the runs at each size have replays of their own (SCRIPT-WxH-N)
  shots="$artifacts/$size"
  mkdir -p "$shots"
}

# "R G B" of the pixel X Y of an image (image pixels, from the top-left: not scaled).
pixel() { convert "$1" -format "%[fx:int(255*u.p{$2,$3}.r)] %[fx:int(255*u.p{$2,$3}.g)] %[fx:int(255*u.p{$2,$3}.b)]" info:; }
near() {  # near "R G B" R G B TOLERANCE
  local r g b
  read -r r g b <<<"$1"
  [ $((r > $2 ? r - $2 : $2 - r)) -le "$5" ] && [ $((g > $3 ? g - $3 : $3 - g)) -le "$5" ] &&
    [ $((b > $4 ? b - $4 : $4 - b)) -le "$5" ]
}
at() { echo $(($1 * k)) $(($2 * k)); }
# The picture shows every "x y R G B" of the list; a sixth value is the spot's tolerance, else
# ${tolerance:-24}.
shows() {
  local file=$1 spot
  shift
  for spot in "$@"; do
    set -- $spot
    near "$(pixel "$file" $(at "$1" "$2"))" "$3" "$4" "$5" "${6:-${tolerance:-24}}" || return 1
  done
}
# What the picture has at each spot, for a message.
spots() {
  local file=$1 spot
  shift
  for spot in "$@"; do
    set -- $spot
    echo -n "($1,$2)=$(pixel "$file" $(at "$1" "$2")) "
  done
}
# count FILE W H X Y TEST: how many pixels of the rectangle pass the colour test on r, g, b.
count() {
  convert "$1" -crop "$(($2 * k))x$(($3 * k))+$(($4 * k))+$(($5 * k))" +repage -depth 8 txt:- | tail -n +2 |
    sed -E 's/.*: \(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/' | awk "{ r = \$1; g = \$2; b = \$3; if ($6) n++ } END { print n + 0 }"
}

# past_tutorial DATA: a player who has been through the first-play tutorial: a first run makes
# the preferences, which then learn that the tutorial is done. The first run is a replay (of no
# input, on a clock of its own), so the progress is the same on every day a replay is played.
past_tutorial() {
  "$bin" --headless --replay "$replays_dir/first-start.replay" --data-dir "$1" >/dev/null 2>&1 ||
    { fail "the headless first run in $1 failed"; return 1; }
  sqlite3 "$1/preferences.sqlite" "INSERT OR REPLACE INTO prefs VALUES ('PlayerGuide', 0, 1, NULL)" ||
    { fail "cannot mark the tutorial done in $1"; return 1; }
}

# open_window ARGS...: the game run with ARGS, its output in $work/out and $work/err; wid is its
# window once one shows (at most 120 s).
open_window() {
  run_no=$((run_no + 1))
  mark_no=0
  local replay="$replays_dir/$script_name-${size:+$size-}$run_no.replay"
  if [ "$e2e_mode" = replay ]; then
    play_replay "$replay" "$@"
    return
  fi
  [ "$e2e_mode" = record ] && set -- "$@" --record "$replay"
  "$bin" "$@" >"$work/out" 2>"$work/err" &
  game_pid=$!
  wid=""
  for _ in $(seq 1 240); do
    wid=$(xdotool search --onlyvisible --name '^tallowfen$' 2>/dev/null | head -n 1)
    [ -n "$wid" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.5
  done
  fail "no window appeared: $(tail -n 3 "$work/err")"
  return 1
}
# window_run NAME ARGS...: one run of the game in its window to its end, as the mode has it: the
# flags as given (live), recorded into tests/e2e/replays/SCRIPT-NAME.replay (record), or that
# replay played on the data folder of ARGS with their --screenshot and --screenshot-at (replay).
window_run() {
  local replay="$replays_dir/$script_name-$1.replay" data="" keep=()
  shift
  case $e2e_mode in
    live) "$bin" "$@" ;;
    record) "$bin" "$@" --record "$replay" ;;
    replay)
      [ -f "$replay" ] || { echo "no replay $replay (tests/e2e/replays/record.sh records it)" >&2; return 1; }
      while [ $# -gt 0 ]; do
        case $1 in
          --data-dir) data=$2 ;;
          --screenshot | --screenshot-at) keep+=("$1" "$2") ;;
        esac
        shift
      done
      "$bin" --replay "$replay" --unpaced ${data:+--data-dir "$data"} "${keep[@]}"
      ;;
  esac
}

# play_replay FILE ARGS...: the replay played in the window on the data folder of ARGS, with their
# --screenshot and --screenshot-at (the rest are the recorded run's, and in the replay), and a
# picture taken at each of its marks.
play_replay() {
  local file=$1 data="" shots_at=() frame i=0
  shift
  while [ $# -gt 0 ]; do
    case $1 in
      --data-dir) data=$2 ;;
      --screenshot | --screenshot-at) shots_at+=("$1" "$2") ;;
    esac
    shift
  done
  [ -f "$file" ] || { fail "no replay $file (tests/e2e/replays/record.sh records it)"; return 1; }
  for frame in $(sed -n 's/^\([0-9]*\) mark$/\1/p' "$file"); do
    i=$((i + 1))
    shots_at+=(--screenshot-at "$frame:$work/mark-$run_no-$i.png")
  done
  "$bin" --replay "$file" --unpaced ${data:+--data-dir "$data"} "${shots_at[@]}" >"$work/out" 2>"$work/err" &
  game_pid=$!
  wid=""
}
# start_game DATA ARGS...: the game on the data folder in its window at ${size:-540x960}, seed 3.
start_game() { open_window --data-dir "$1" --window "${size:-540x960}" --seed 3 "${@:2}"; }
# Waits for the window of a run that ended to go, so the next run's window is the one found.
window_gone() { for _ in $(seq 1 50); do xdotool search --name '^tallowfen$' >/dev/null 2>&1 || break; sleep 0.2; done; }
# Ends a run left going (a walk that stopped early), whatever it answers.
stop_game() {
  [ -n "$game_pid" ] || return 0
  [ "$e2e_mode" = replay ] || kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
  window_gone
}
# Ends the run as a window manager would (SDL turns it into a quit, so the program ends its run
# normally); summary is the run's last line.
quit_game() {
  [ "$e2e_mode" = replay ] || kill -TERM "$game_pid"
  for _ in $(seq 1 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  wait "$game_pid"
  local rc=$?
  game_pid=""
  [ "$rc" -eq 0 ] || fail "the program exited with $rc: $(tail -n 5 "$work/err")"
  summary=$(tail -n 1 "$work/out")
  window_gone
}
window_size() { xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p'; }

# The pointer leaves afterwards (to ${park:-2 2}, in window pixels), so no button is shown
# hovered in the pictures.
click() { xdotool mousemove --window "$wid" $(at "$1" "$2") click 1; sleep 0.4; xdotool mousemove --window "$wid" ${park:-2 2}; }
# screen NAME SPOT...: captures the window as $shots/NAME.png once it shows its spots, within
# ${wait_for:-20} s; what slides in settles for ${settle:-0.6} s before the picture that is kept,
# which must show the spots too and the whole window at 540k x 960k.
screen() {
  local name=$1 file="$work/capture.png" deadline=$((SECONDS + ${wait_for:-20}))
  shift
  # A recorded run steps at the fixed 1/60 s, slower than the clock where frames are slow.
  [ "$e2e_mode" = record ] && deadline=$((deadline + 4 * ${wait_for:-20}))
  if [ "$e2e_mode" = replay ]; then
    screen_at_mark "$name" "$@"
    return
  fi
  while :; do
    if import -window "$wid" "$file" 2>/dev/null && shows "$file" "$@"; then
      sleep "${settle:-0.6}"
      import -window "$wid" "$shots/$name.png" 2>/dev/null
      if shows "$shots/$name.png" "$@"; then
        local got
        got=$(identify -format '%wx%h' "$shots/$name.png")
        [ "$got" = "$((540 * k))x$((960 * k))" ] || { fail "$name: captured $got, not the whole window"; return 1; }
        # Where a replay of this run takes the same picture.
        [ "$e2e_mode" = record ] && kill -USR1 "$game_pid"
        return 0
      fi
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      cp "$file" "$shots/$name-not-shown.png" 2>/dev/null
      fail "${size:+$size }$name: not shown; at the spots: $(spots "$file" "$@")"
      return 1
    fi
    sleep 0.3
  done
}

# look NAME TEST: as screen, with a test of the picture (TEST FILE succeeds) instead of spots,
# and no settling: the first picture that passes is kept as $work/NAME.png.
look() {
  local name=$1 test=$2 file="$work/look.png" deadline=$((SECONDS + ${wait_for:-20}))
  [ "$e2e_mode" = record ] && deadline=$((deadline + 4 * ${wait_for:-20}))
  if [ "$e2e_mode" = replay ]; then
    mark_no=$((mark_no + 1))
    local at="$work/mark-$run_no-$mark_no.png"
    until [ -f "$at" ]; do
      kill -0 "$game_pid" 2>/dev/null || [ -f "$at" ] || { fail "$name: the replay ended without its mark $mark_no: $(tail -n 3 "$work/err")"; return 1; }
      command sleep 0.1
    done
    cp "$at" "$work/$name.png"
    "$test" "$work/$name.png" && return 0
    fail "$name: not seen at mark $mark_no"
    return 1
  fi
  while :; do
    if import -window "$wid" "$file" 2>/dev/null && "$test" "$file"; then
      cp "$file" "$work/$name.png"
      [ "$e2e_mode" = record ] && kill -USR1 "$game_pid"
      return 0
    fi
    [ "$SECONDS" -ge "$deadline" ] && { fail "$name: not seen"; return 1; }
    sleep 0.3
  done
}

# screen_at_mark NAME SPOT...: the picture the replay took at its next mark, once the run has got
# there (waited on the file, not the clock: ${replay_wait:-900} s at most), kept as $shots/NAME.png
# and judged as screen judges a live one.
screen_at_mark() {
  local name=$1 deadline=$((SECONDS + ${replay_wait:-900}))
  shift
  mark_no=$((mark_no + 1))
  local file="$work/mark-$run_no-$mark_no.png"
  until [ -f "$file" ]; do
    if ! kill -0 "$game_pid" 2>/dev/null && [ ! -f "$file" ]; then
      fail "${size:+$size }$name: the replay ended without its mark $mark_no: $(tail -n 3 "$work/err")"
      return 1
    fi
    [ "$SECONDS" -ge "$deadline" ] && { fail "${size:+$size }$name: mark $mark_no not reached"; return 1; }
    command sleep 0.1
  done
  cp "$file" "${shots:-$work}/$name.png"
  if ! shows "$file" "$@"; then
    cp "$file" "${shots:-$work}/$name-not-shown.png"
    fail "${size:+$size }$name: not shown at mark $mark_no; at the spots: $(spots "$file" "$@")"
    return 1
  fi
  local got
  got=$(identify -format '%wx%h' "$file")
  [ "$got" = "$((540 * k))x$((960 * k))" ] || { fail "$name: the picture is $got, not the whole window"; return 1; }
}

# The closing line, and the script's status.
finish() {
  if [ "$failures" -eq 0 ]; then
    echo "$(basename "$0"): all checks passed${artifacts:+ ($(find "$artifacts" -name '*.png' | wc -l) screens in $artifacts)}"
  else
    echo "$(basename "$0"): $failures failure(s)"
  fi
  [ "$failures" -eq 0 ]
  exit
}
