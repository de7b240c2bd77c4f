#!/usr/bin/env bash
# The screens between rounds in the real window under Xvfb, by clicks through the X server, at
# 540x960 and 1080x1920: today's sign-in offered at launch and taken, the calendar showing the day
# signed; the mission button opening the mission card and the mission taken; the shop's three
# tabs, a bow and a trail bought; the gift box before a level opened; the round shot with the bow
# bought; and after a restart, no second sign-in, the mission still running, the shop showing the
# bow equipped and the round still using it. Coins are checked in the run's summary. Every screen
# is kept under BUILD_DIR/e2e-artifacts/between/<size>/ and checked for what must be on it.
# Usage: between_window.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
replayed=1  # played by its replays (tests/e2e/replays/)
source "$(dirname "$0")/lib/common.sh"
need Xvfb xdotool convert sqlite3
keep_screens "$2/e2e-artifacts/between"
start_private_xvfb 1200x2000x24 161 230 "$work/xvfb.log"
settle=0.7 wait_for=25 park="1 1"

# The window's size stays for the whole walk at it; a run on that data folder.
launch() {
  stop_game
  start_game "$data" "$@"
}
# Ends the run as a window manager would; coins_left = the coins of its summary.
quit() {
  quit_game
  coins_left=$(printf '%s' "$summary" | sed -n 's/.*"coins":\([0-9]*\).*/\1/p')
}

# Spots at 540 x 960. The start screen: the green Play pill and the gold Shop pill, not dimmed
# by a panel. A card's gold frame at its left edge. The calendar: its green Sign In pill, day 1
# lit as the day to sign, or signed (the green tick badge). The mission card's START; a running
# mission's clock face inside the button.
START=("270 770 92 184 92" "355 835 232 186 96")
CARD_FRAME="43 400 232 186 96"
DAY_TO_SIGN="100 300 63 86 135 12"
DAILY=("200 710 92 184 92" "$CARD_FRAME" "$DAY_TO_SIGN")
DAY1_SIGNED="108 250 92 184 92 30"
MISSION_CARD=("200 623 92 184 92" "$CARD_FRAME")
MISSION_RUNNING="50 475 255 255 255 12"
# The shop: the bow card's gold frame and deep-blue inner card; the open tab in gold (bows,
# heroes, aids); the buy button in green with its coin; an equipped item's dimmed button; the
# ember trail's orange core in its picture.
SHOP=("28 780 232 186 96" "270 760 38 52 78 20")
TAB_BOWS="45 150 232 186 96"
TAB_HEROES="215 150 232 186 96"
TAB_AIDS="385 150 232 186 96"
BUY="160 865 92 184 92"
EQUIPPED="160 865 58 107 74 20"
EMBER="190 363 255 122 42 40"
# The map's level board, the gift box (red box, green Open; opened: the gold Play pill), the stage
# card's red ribbon and green Start.
PAGES=("270 189 255 255 255")
BOARD=("80 400 232 186 96")
GIFT=("230 440 226 87 76 30" "200 583 92 184 92")
GIFT_OPENED=("200 583 232 186 96")
STAGE_CARD=("135 185 200 70 60" "200 630 92 184 92")

# The shooting view: the range's sky over the target. Bow 3 has black limbs: dark grey pixels
# along the upper limb against that sky, where bow 1's are light wood.
sky() { count "$1" 540 280 0 100 'b > 200 && b >= r'; }
dark_limb() { count "$1" 120 300 380 60 'r < 70 && g < 70 && b < 80 && b - r < 16'; }
bow_in_view() { [ "$(sky "$1")" -gt $((50000 * k * k)) ] && [ "$(dark_limb "$1")" -gt $((400 * k * k)) ]; }
round_with_bow() {  # round_with_bow NAME: the shooting view entered, the bow in hand checked
  local name=$1
  if [ "$e2e_mode" = replay ]; then
    look "$name" bow_in_view || fail "$size $name: no black limb of the bow bought in the shooting view"
    cp "$work/$name.png" "$shots/$name.png" 2>/dev/null
    return
  fi
  sleep 1
  for _ in $(seq 1 6); do
    click 270 520
    sleep 2
    import -window "$wid" "$shots/$name.png" 2>/dev/null
    if bow_in_view "$shots/$name.png"; then
      [ "$e2e_mode" = record ] && kill -USR1 "$game_pid"
      return 0
    fi
  done
  fail "$size $name: no black limb of the bow bought in the shooting view ($(dark_limb "$shots/$name.png") dark pixels)"
}

walk() {
  at_size "$1"
  data="$work/data-$size"
  # A player past the first-play tutorial with 2000 coins saved up.
  past_tutorial "$data" || return
  sed -i 's/"Coin":400,/"Coin":2000,/' "$data/userdata.data"
  grep -q '"Coin":2000,' "$data/userdata.data" || { fail "$size: cannot give the player coins"; return; }

  launch --host sim || return
  # Today's sign-in over the start screen, taken; the calendar again from the daily button.
  screen 00-sign-in-at-launch "${DAILY[@]}" || return
  click 270 710
  screen 01-start "${START[@]}" || return
  click 62 330
  screen 02-calendar-signed "$DAY1_SIGNED" "$CARD_FRAME" || return
  shows "$shots/02-calendar-signed.png" "$DAY_TO_SIGN" && fail "$size 02-calendar-signed: day 1 is still to sign"
  click 270 710
  screen 03-start-again "${START[@]}" || return
  # The mission button opens the card; START takes the mission and the button counts down.
  click 62 463
  screen 04-mission-card "${MISSION_CARD[@]}" || return
  click 270 623
  screen 05-mission-running "${START[@]}" "$MISSION_RUNNING" || return
  # The shop: bow 3 bought and equipped; the heroes; the aids with the ember trail bought.
  click 355 835
  screen 06-shop-bows "${SHOP[@]}" "$TAB_BOWS" || return
  click 490 365
  click 490 365
  screen 07-shop-bow3 "${SHOP[@]}" "$BUY" || return
  click 270 864
  screen 08-shop-bow3-bought "${SHOP[@]}" "$EQUIPPED" || return
  click 270 149
  screen 09-shop-heroes "${SHOP[@]}" "$TAB_HEROES" "$EQUIPPED" || return
  click 440 149
  screen 10-shop-aids "${SHOP[@]}" "$TAB_AIDS" "$BUY" || return
  click 490 365
  click 490 365
  screen 11-shop-ember-trail "${SHOP[@]}" "$TAB_AIDS" "$BUY" "$EMBER" || return
  click 270 864
  screen 12-shop-ember-trail-bought "${SHOP[@]}" "$EQUIPPED" "$EMBER" || return
  click 60 55
  screen 13-back-at-start "${START[@]}" "$MISSION_RUNNING" || return
  # Into level 1: the gift box first, opened, then the stage card and the round.
  click 270 745
  screen 14-chapter-pages "${PAGES[@]}" || return
  click 270 370
  screen 15-level-board "${BOARD[@]}" || return
  click 80 360
  screen 16-gift-box "${GIFT[@]}" || return
  click 270 583
  screen 17-gift-box-opened "${GIFT_OPENED[@]}" || return
  click 270 583
  screen 18-stage-card "${STAGE_CARD[@]}" || return
  click 270 612
  round_with_bow 19-round-with-bow3
  quit
  local coins=$coins_left
  # 2000, +20 signed in, -1200 the bow, -300 the trail, +20..49 from the gift box.
  if [ -z "$coins" ] || [ "$coins" -lt 540 ] || [ "$coins" -gt 569 ]; then
    fail "$size: $coins coins after the walk, not 540..569"
  fi

  # After a restart: no second sign-in, the mission still running, the bow still equipped.
  launch --host none || return
  screen 20-restart-start "${START[@]}" "$MISSION_RUNNING" || return
  click 355 835
  screen 21-restart-shop-bow1 "${SHOP[@]}" "$BUY" || return  # owned, not equipped: Equip
  click 490 365
  click 490 365
  screen 22-restart-shop-bow3 "${SHOP[@]}" "$EQUIPPED" || return
  quit
  local again=$coins_left
  [ "$again" = "$coins" ] || fail "$size: $again coins after the restart, not the $coins saved"
  launch --host none --level 1 || return
  round_with_bow 23-restart-round-with-bow3
  quit
}

for window in ${SIZES:-540x960 1080x1920}; do
  walk "$window"
  stop_game
done
finish
