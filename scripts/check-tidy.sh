#!/usr/bin/env bash
# Runs clang-tidy with the checked-in .clang-tidy over every source of the Clang build (the asan
# preset's compile_commands.json), headers of the project included, in parallel over the files.
# Fails on any warning. Needs `cmake --preset asan` to have run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
db=build/asan/compile_commands.json
[ -f "$db" ] || { echo "tidy: $db is missing; run cmake --preset asan first" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Only the project's sources, never what the build folder generates.
if run-clang-tidy-14 -p build/asan -j "$(nproc)" -quiet "^$root/(?!build/)" >"$log" 2>&1; then
  echo "tidy: no warnings (${SECONDS} s)"
else
  grep -E "(warning|error):" "$log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2 || cat "$log" >&2
  exit 1
fi
