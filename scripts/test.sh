#!/usr/bin/env bash
# Installs what the tests need, builds the release programs and benchmarks, runs the host-message
# fuzzer for 60 s, then builds and runs every test: debug with GCC, asan (address + undefined
# behaviour) with Clang. Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
# Tests that need a display get one from Xvfb, started here and stopped on exit.
if [ -z "${DISPLAY:-}" ]; then
  n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  display=":$n"
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/tmp/ironform-xvfb.log 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  export DISPLAY="$display"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  [ -e "/tmp/.X11-unix/X$n" ] || { echo "Xvfb did not start on $display" >&2; exit 1; }
fi

echo "== fuzz: host messages, 60 s"
bash fuzz/run.sh 60

echo "== release: build (programs and benchmarks)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

for preset in debug asan; do
  echo "== $preset: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs"
done
