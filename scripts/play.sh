#!/usr/bin/env bash
# Installs, builds and starts the game: a window where there is a display, a headless demo
# where there is none. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/ironform "$@"
else
  echo "No display found: running the headless demo (600 frames)."
  exec build/release/ironform --headless --frames 600 --verbose "$@"
fi
