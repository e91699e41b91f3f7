#!/usr/bin/env bash
# Builds everything and runs every test with ctest.
# SANITIZE=1 builds into build-asan/ with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
if [ "${SANITIZE:-0}" = "1" ]; then
  export BUILD_DIR=build-asan
  # Leaks inside third-party libraries are ignored; the project's are not.
  export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp
  bash tools/build.sh -DGAME_SANITIZE=ON -DGAME_BUILD_BENCH=OFF
else
  export BUILD_DIR=${BUILD_DIR:-build}
  bash tools/build.sh
fi
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 300
