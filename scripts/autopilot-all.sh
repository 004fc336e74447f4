#!/usr/bin/env bash
# Plays every level index 0 to 9 with the autopilot, headless at 0.02 s a frame, for each seed,
# on the release build, and prints a table: the seconds of play each win took (the countdown
# gives 400), or what went wrong instead. Exits 1 when any run did not win in time.
#
#   bash scripts/autopilot-all.sh [SEEDS...]   (default: seeds 1 to 5)
#   JOBS=4 bash scripts/autopilot-all.sh        (runs at once; default 4)
set -euo pipefail
cd "$(dirname "$0")/.."

seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3 4 5)
for s in "${seeds[@]}"; do
  if ! [[ "$s" =~ ^[0-9]+$ ]]; then
    echo "usage: bash scripts/autopilot-all.sh [SEEDS...]  (whole numbers)" >&2
    exit 2
  fi
done
jobs=${JOBS:-4}

program=build/release/ironform
if [ ! -x "$program" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs"
fi

out=$(mktemp -d /tmp/ironform-autopilot-XXXXXX)
trap 'rm -rf "$out"' EXIT

# One run: the level's briefing, then at most 400 s of countdown, and some slack for the
# statement, the intro and the form changes (frames of 0.02 s).
run_one() {
  local level=$1 seed=$2 dir="$out/$1-$2"
  mkdir -p "$dir"
  "$program" --headless --no-draw --fixed-dt 0.02 --seed "$seed" --scene "The City 1" \
    --level "$level" --autopilot --frames 21500 --data-dir "$dir" >"$dir/out" 2>&1 || true
}
export -f run_one
export program out

for level in 0 1 2 3 4 5 6 7 8 9; do
  for seed in "${seeds[@]}"; do echo "$level $seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'run_one "$0" "$1"'

# A cell: the first result the run's log shows for its own level.
cell() {
  local level=$1 log="$out/$1-$2/ironform.log"
  [ -f "$log" ] || {
    echo "no log"
    return
  }
  local first
  first=$(grep -a -m1 -E "^\[autopilot\] level $level: (won after|failed)" "$log" || true)
  if [[ "$first" =~ won\ after\ ([0-9.]+)\ s ]]; then
    echo "${BASH_REMATCH[1]}"
  elif [ -n "$first" ]; then
    echo "FAILED"
  elif grep -aq "\[crash\]" "$log"; then
    echo "CRASH"
  else
    echo "NOT WON"
  fi
}

failed=0
printf '%-6s' "level"
for seed in "${seeds[@]}"; do printf '%10s' "seed $seed"; done
echo
for level in 0 1 2 3 4 5 6 7 8 9; do
  printf '%-6s' "$level"
  for seed in "${seeds[@]}"; do
    c=$(cell "$level" "$seed")
    if ! [[ "$c" =~ ^[0-9.]+$ ]] || awk -v t="$c" 'BEGIN { exit !(t > 400) }'; then
      failed=1
      mkdir -p /tmp/ironform-autopilot-failed
      cp -r "$out/$level-$seed" "/tmp/ironform-autopilot-failed/" 2>/dev/null || true
    fi
    printf '%10s' "$c"
  done
  echo
done
echo "(seconds of play to the win; the countdown gives 400)"
if [ "$failed" -ne 0 ]; then
  echo "some runs did not win in time; their logs are in /tmp/ironform-autopilot-failed" >&2
  exit 1
fi
