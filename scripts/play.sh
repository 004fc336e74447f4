#!/usr/bin/env bash
# Installs, builds and starts the game: a window where there is a display, a headless demo
# where there is none. Extra arguments go to the program (--autopilot: the bot plays the game).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/ironform "$@"
elif [[ " $* " == *" --autopilot "* ]]; then
  echo "No display found: the autopilot plays headless from the main menu; the game's log follows."
  exec build/release/ironform --headless --fixed-dt 0.02 --verbose "$@"
else
  echo "No display found: running the headless demo (menu, robot, mission and level selection,"
  echo "the first level, a pause, back to the mission grid); the game's log follows."
  exec build/release/ironform --headless --fixed-dt 0.0166667 --replay scripts/demo.replay \
    --verbose "$@"
fi
