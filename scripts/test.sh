#!/usr/bin/env bash
# Installs what the tests need, checks the formatting, builds the release programs and benchmarks,
# runs the host-message fuzzer for 60 s, then builds and runs every test: debug with GCC, asan
# (address + undefined behaviour) with Clang, three random-input runs on the asan build, and
# clang-tidy over the asan build's sources.
# Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

echo "== format"
bash scripts/check-format.sh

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

# Random input from the main menu, three seeds side by side on the sanitizer build. A run fails
# on a crash, a sanitizer report, or the monkey finding the game stuck (it then exits 1).
echo "== monkey: seeds 1, 2 and 3, 3,000 frames each, asan build"
monkey_dir=$(mktemp -d)
pids=()
for seed in 1 2 3; do
  mkdir -p "$monkey_dir/$seed"
  SDL_AUDIODRIVER=dummy UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    build/asan/ironform --headless --monkey "$seed" --frames 3000 --fixed-dt 0.05 \
    --data-dir "$monkey_dir/$seed" >"$monkey_dir/$seed/out" 2>&1 &
  pids+=($!)
done
monkey_failed=0
for i in 0 1 2; do
  seed=$((i + 1))
  if ! wait "${pids[$i]}" || grep -q -E "ERROR: (Address|Leak)Sanitizer|runtime error:" \
    "$monkey_dir/$seed/out"; then
    echo "monkey seed $seed failed; its output and log:" >&2
    tail -n 40 "$monkey_dir/$seed/out" "$monkey_dir/$seed/ironform.log" >&2 || true
    monkey_failed=1
  else
    echo "monkey seed $seed: $(grep -c "monkey: scene" "$monkey_dir/$seed/ironform.log") scenes"
  fi
done
rm -rf "$monkey_dir"
[ "$monkey_failed" -eq 0 ] || exit 1

echo "== tidy: clang-tidy over the asan build's sources"
bash scripts/check-tidy.sh
