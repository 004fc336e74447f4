#!/usr/bin/env bash
# Fails when a tracked .h/.cpp differs from what the checked-in .clang-format makes of it, and
# names each such file. Fix with: clang-format -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14

differ=$(git ls-files -z '*.h' '*.cpp' |
  xargs -0 -r -n 20 -P "$(nproc)" sh -c \
    'for f; do "$0" --style=file "$f" | cmp -s - "$f" || echo "$f"; done' "$format")

if [ -n "$differ" ]; then
  echo "format: these files differ from .clang-format (clang-format -i FILE):" >&2
  echo "$differ" | sort | sed 's/^/  /' >&2
  exit 1
fi
echo "format: every tracked .h/.cpp matches .clang-format"
