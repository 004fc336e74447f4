#!/usr/bin/env bash
# Takes the README's screenshots with the program itself, headless and off-screen, into
# docs/screenshots/. Run after a release build (scripts/play.sh or cmake --build --preset release).
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/release/ironform
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

shot() {  # shot NAME FRAMES ARGS...: a fresh data folder for every screenshot
  local name=$1 frames=$2
  shift 2
  rm -rf "$work/data"
  "$program" --headless --fixed-dt 0.02 --seed 1 --frames "$frames" --data-dir "$work/data" \
    --screenshot "$out/$name.png" "$@"
}

shot main-menu 60 --scene MainMenu3
shot robot-selection 60 --scene PlayerSelection
shot mission-grid 60 --scene MissionSelection
shot level-grid 60 --scene MissionOneLevels
shot level-grid-2 60 --scene MissionTwoLevels

# The loading bar, half way: the first level's button from the level grid.
cat >"$work/loading.replay" <<'REPLAY'
wait 20
press Level1
wait 5
press Host Close Button
REPLAY
shot loading 160 --scene MissionOneLevels --replay "$work/loading.replay"

# The city: the mission statement, then play after the start button.
shot city-statement 90 --scene "The City 1" --level 0
cat >"$work/start.replay" <<'REPLAY'
wait 30
press Start Button
REPLAY
shot city 400 --scene "The City 1" --level 0 --replay "$work/start.replay"
echo "screenshots in $out"
