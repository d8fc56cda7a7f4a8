#!/usr/bin/env bash
# Sets up, checks the formatting of the C++ files this branch changed, builds and runs
# every test: the normal build, a build without SDL (engine tests), then the sanitizer
# build (clang: address, undefined, float-cast-overflow) against the same generated
# assets, then the fuzz targets in a clang build, then the browser build in headless
# Chromium (scripts/web/test.sh). Window tests run under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=${JOBS:-$(nproc)}

# Formatting: every C++ file changed since this branch left main (committed or not, and
# new ones) is as clang-format (the repo's .clang-format) makes it.
if base=$(git merge-base HEAD main 2>/dev/null); then
  mapfile -t changed < <({ git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.hpp';
                           git ls-files --others --exclude-standard -- '*.cpp' '*.hpp'; } | sort -u)
  if [ ${#changed[@]} -gt 0 ]; then
    clang-format --dry-run --Werror "${changed[@]}"
  fi
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
(cd build && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs")

# Without SDL: the engine, the game, the host library and the null backend still build, and
# the engine's unit tests (on the null backend) run.
cmake -S . -B build-nosdl -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUAZZIMO_WITH_SDL=OFF \
  -DQUAZZIMO_BUILD_ASSETS=OFF -DQUAZZIMO_BUILD_BENCH=OFF >/dev/null
cmake --build build-nosdl -j "$jobs"
(cd build-nosdl && ctest --output-on-failure -j "$jobs")

# The sanitizer build is a clang build: its undefined-behaviour sanitizer also checks
# float-to-integer conversions that overflow. A build folder made by another compiler is
# made again. Of the keyboard playthroughs in a window it plays one (each is several times
# slower there; the normal build plays all seven).
if [ -f build-asan/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++' build-asan/CMakeCache.txt; then
  rm -rf build-asan
fi
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUAZZIMO_SANITIZE=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQUAZZIMO_BUILD_ASSETS=OFF -DQUAZZIMO_BUILD_BENCH=OFF \
  -DQUAZZIMO_ASSET_DIR="$PWD/build/assets" >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/../tests/sanitizers/lsan.supp" QUAZZIMO_WINDOW_PLAYTHROUGH=one \
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs")

# Fuzzing of the readers of outside text and files (property lists, the settings file and
# script lines, the question bank), each for a bounded time (20 s),
# in a clang build of their own; scripts/fuzz.sh fuzzes for longer and grows the corpora.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DQUAZZIMO_FUZZ=ON -DQUAZZIMO_BUILD_ASSETS=OFF \
  -DQUAZZIMO_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_plist fuzz_store fuzz_script fuzz_bank
(cd build-fuzz && ctest -L fuzz --output-on-failure -j 3)

# The browser build: made with Emscripten, then played in Debian's Chromium, headless.
JOBS=$jobs scripts/web/test.sh
