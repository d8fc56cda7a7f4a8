#!/usr/bin/env bash
# Fuzzes every reader of outside text and files for longer than CI does, for use before a
# release: SECONDS_TOTAL (the first argument, default 3600: an hour) shared evenly among
# the fuzz targets, JOBS of them at a time (default 4). What a run finds that adds
# coverage is merged into the repository's corpora (tests/fuzz/corpus/<target>/), which
# so grow from run to run and are made minimal again each time (the hand-written seeds
# stay); commit them. A crash stops that target and is kept as
# build-fuzz/crashes/<target>-crash-…; the script then exits with 1.
#   scripts/fuzz.sh          # an hour in all
#   scripts/fuzz.sh 600      # ten minutes
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
total=${1:-3600}
jobs=${JOBS:-4}
targets=(plist store script bank)
per=$(( total / ${#targets[@]} ))
(( per > 0 )) || per=1

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DQUAZZIMO_FUZZ=ON -DQUAZZIMO_BUILD_ASSETS=OFF \
  -DQUAZZIMO_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target "${targets[@]/#/fuzz_}"

mkdir -p build-fuzz/crashes build-fuzz/logs
fuzz_one() {
  local name=$1
  local work=build-fuzz/fuzz-corpus/$name corpus=tests/fuzz/corpus/$name
  mkdir -p "$work"
  build-fuzz/tests/fuzz_"$name" -max_total_time="$per" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -dict=tests/fuzz/dict/"$name".dict \
    -artifact_prefix=build-fuzz/crashes/"$name"- "$work" "$corpus" \
    >build-fuzz/logs/"$name".log 2>&1 || { echo "fuzz_$name: failed (build-fuzz/logs/$name.log)"; return 1; }
  # The corpus is made again minimal: the named seeds (written by hand) stay, and of the
  # inputs found (named by their hash), this run's and earlier runs', only those that add
  # coverage to what is already in are kept.
  local fresh=build-fuzz/merged/$name
  rm -rf "$fresh" && mkdir -p "$fresh" build-fuzz/found/"$name"
  find "$corpus" -maxdepth 1 -type f ! -regex '.*/[0-9a-f]\{40\}' -exec cp {} "$fresh"/ \;
  find "$corpus" -maxdepth 1 -type f -regex '.*/[0-9a-f]\{40\}' -exec mv {} build-fuzz/found/"$name"/ \;
  build-fuzz/tests/fuzz_"$name" -merge=1 -max_len=65536 "$fresh" build-fuzz/found/"$name" "$work" \
    >>build-fuzz/logs/"$name".log 2>&1
  cp "$fresh"/* "$corpus"/
  echo "fuzz_$name: $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' build-fuzz/logs/"$name".log || true), corpus $(ls "$corpus" | wc -l) files"
}

echo "fuzzing ${#targets[@]} targets for $per s each, $jobs at a time"
status=0
running=0
for name in "${targets[@]}"; do
  fuzz_one "$name" &
  running=$((running + 1))
  if (( running >= jobs )); then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while (( running > 0 )); do
  wait -n || status=1
  running=$((running - 1))
done
exit "$status"
