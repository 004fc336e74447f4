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
# Play as the robot, the street and its targets ahead, once the automatic change into the ground
# vehicle is over and the robot has walked up the street a little; also on a wide phone's screen.
cat >"$work/start.replay" <<'REPLAY'
wait 30
press Start Button
wait 250
press Form Robot
wait 100
420 key-down W
560 key-up W
wait 40
REPLAY
shot city 660 --scene "The City 1" --level 0 --replay "$work/start.replay"
shot city-wide 660 --scene "The City 1" --level 0 --replay "$work/start.replay" --width 2340 --height 1080

# A wreck burst: the leopard the level changed into drives towards the road block and fires a
# rocket at the first car; its charred parts fly apart over the fireball.
cat >"$work/burst.replay" <<'REPLAY'
wait 30
press Start Button
300 key-down W
350 key-up W
wait 40
press Rocket
wait 60
REPLAY
shot wreck-burst 427 --scene "The City 1" --level 0 --replay "$work/burst.replay"

# The forms, from the forms' play-through: a change into the plane half way, the plane flying.
shot city-change 470 --scene "The City 1" --level 5 --replay tests/e2e/city_forms.replay
shot city-plane 700 --scene "The City 1" --level 5 --replay tests/e2e/city_forms.replay
# The first droid level: the droids awake and firing as the leopard drives up; then, left to
# themselves, the wheeled droid's gatling cuts down the hovering droid in its line of fire and
# the debris burns.
shot droids-level 480 --scene "The City 1" --level 1 --replay tests/e2e/droids_level1.replay
cat >"$work/debris.replay" <<'REPLAY'
wait 30
press Start Button
260 key-down W
312 key-up W
2000 key-up Space
REPLAY
shot droid-debris 1170 --scene "The City 1" --level 1 --replay "$work/debris.replay"
echo "screenshots in $out"
