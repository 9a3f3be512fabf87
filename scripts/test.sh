#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test (PostgreSQL included).
#   scripts/test.sh                       the whole suite, in build/
#   scripts/test.sh --sanitize [ARGS...]  the suite built with ASan + UBSan in build-asan/;
#                                         ARGS go to ctest (CI passes its selection there)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

if [ "${1:-}" = "--sanitize" ]; then
  shift
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORAVEL_SANITIZE=ON -DMORAVEL_BENCH=OFF >/dev/null
  cmake --build build-asan -j"$jobs"
  source scripts/sanitizer-env.sh
  ctest_cmd="cd build-asan && ctest --output-on-failure -j$jobs $(printf '%q ' "$@")"
else
  bash scripts/build.sh
  ctest_cmd="cd build && ctest --output-on-failure -j$jobs"
fi
if [ -x scripts/with-postgres.sh ] && [ -z "${MORAVEL_NO_PG:-}" ]; then
  bash scripts/with-postgres.sh bash -c "$ctest_cmd"
else
  bash -c "$ctest_cmd"
fi
