#!/usr/bin/env bash
# The revive offer of a single-player round in the real window under Xvfb, at 540x960 and
# 1080x1920, with the simulated native side: the level's only arrow missed with a shot left
# brings the offer, the video (which the simulation plays to its end by itself) the reward panel
# and one more arrow, and that arrow missed the lose panel in its form with an advertisement
# slot. Every panel is kept as a screenshot under BUILD_DIR/e2e-artifacts/revive-panels/<size>/ and
# checked for what must be on it.
# Usage: revive_panels.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
replayed=1  # played by its replays (tests/e2e/replays/)
artifacts=$2/e2e-artifacts/revive-panels
source "$(dirname "$0")/lib/round_panels.sh"

for window in ${SIZES:-540x960 1080x1920}; do
  at_size "$window"

  # ---- level 8 with the simulated native side: revive, the reward, the lose panel's ad slot ---
  prepare "$work/sim-$size"
  start_game "$work/sim-$size" --level 8 --host sim || continue
  screen 00-level8 "${READY[@]}" || { stop_game; continue; }
  shoot_wide
  # The only arrow missed with a shot left: one more arrow for a video.
  if screen 01-revive "${REVIVE[@]}"; then
    click 372 621  # Watch Video: the simulated video ends by itself
    if screen 02-earn "${EARN[@]}"; then
      click 270 601  # Shoot!
      screen 02b-one-more "${READY[@]}" && shoot_wide
      screen 03-lose-native "${LOSE_NATIVE[@]}"
    fi
  fi
  stop_game
done

finish
