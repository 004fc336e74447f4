#!/usr/bin/env bash
# Random-input soak on the release build: runs --monkey seeds one after another from the main
# menu for MINUTES minutes, printing the resident memory of the run under way every minute and,
# at the end, the scenes the runs visited. Stops at the first run that crashes or gets stuck and
# keeps its data folder (log, saved progress) for a look.
#
#   bash scripts/soak.sh MINUTES [FIRST_SEED]
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:-}
seed=${2:-1}
if ! [[ "$minutes" =~ ^[1-9][0-9]*$ ]] || ! [[ "$seed" =~ ^[0-9]+$ ]]; then
  echo "usage: bash scripts/soak.sh MINUTES [FIRST_SEED]  (whole numbers, MINUTES above 0)" >&2
  exit 2
fi

program=build/release/ironform
if [ ! -x "$program" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)"
fi

data=$(mktemp -d /tmp/ironform-soak-XXXXXX)
start=$SECONDS
end=$((start + minutes * 60))
next_report=$((start + 60))
runs=0
pid=""
stop_run() { [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; }
trap stop_run EXIT

while [ "$SECONDS" -lt "$end" ]; do
  dir="$data/seed-$seed"
  mkdir -p "$dir"
  SDL_AUDIODRIVER=dummy "$program" --headless --monkey "$seed" --frames 200000 --fixed-dt 0.05 \
    --data-dir "$dir" >"$dir/out" 2>&1 &
  pid=$!
  timed_out=0
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    if [ "$SECONDS" -ge "$next_report" ]; then
      rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
      echo "soak: minute $(((SECONDS - start) / 60)), seed $seed, resident memory ${rss:-?} kB"
      next_report=$((next_report + 60))
    fi
    if [ "$SECONDS" -ge "$end" ]; then
      timed_out=1
      kill "$pid" 2>/dev/null || true
    fi
  done
  status=0
  wait "$pid" || status=$?
  pid=""
  runs=$((runs + 1))
  if [ "$timed_out" -eq 0 ] && [ "$status" -ne 0 ]; then
    echo "soak: seed $seed ended with exit $status; its data folder is $dir" >&2
    tail -n 30 "$dir/ironform.log" >&2 || true
    exit 1
  fi
  seed=$((seed + 1))
done

echo "soak: $runs runs in $minutes minutes, none crashed or got stuck"
echo "soak: scenes visited (times entered):"
cat "$data"/seed-*/ironform.log | sed -n 's/^\[app\] monkey: scene \(.*\) at frame [0-9]*$/\1/p' |
  sort | uniq -c | sort -rn | sed 's/^/  /'
rm -rf "$data"
