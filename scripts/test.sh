#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test (PostgreSQL included).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
jobs=$(nproc 2>/dev/null || echo 2)
run_ctest() { (cd build && ctest --output-on-failure -j"$jobs" "$@"); }
if [ -x scripts/with-postgres.sh ]; then
  bash scripts/with-postgres.sh bash -c "cd build && ctest --output-on-failure -j$jobs"
else
  run_ctest
fi
