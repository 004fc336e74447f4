#!/usr/bin/env bash
# Builds the host-message fuzz target with Clang in build/fuzz and runs it for N seconds
# (default 60): fuzz/run.sh [seconds]. Exits non-zero when the fuzzer finds a fault; the input
# that shows it is left in build/fuzz (crash-*).
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"

extra=()
# Until the top-level CMakeLists.txt includes fuzz/fuzz.cmake, bring it in as the project include.
grep -q 'fuzz/fuzz.cmake' "$root/CMakeLists.txt" || extra+=("-DCMAKE_PROJECT_INCLUDE=$root/fuzz/fuzz.cmake")

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DIRONFORM_FUZZ=ON -DIRONFORM_SANITIZE=ON -DIRONFORM_TESTS=OFF -DIRONFORM_BENCH=OFF \
  "${extra[@]}" >/dev/null
cmake --build "$build" --target fuzz_host_messages

corpus="$build/corpus/host_messages"
mkdir -p "$corpus"
cd "$build"
./fuzz_host_messages -max_total_time="$seconds" -max_len=2048 -print_final_stats=1 \
  -dict="$root/fuzz/host_messages.dict" "$corpus"
