#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer into build-fuzz/ and runs each for
# SECONDS (default 20), FUZZ_JOBS at a time (default: cores, at most 6). Inputs libFuzzer
# finds go to build-fuzz/corpus/NAME; a crash input is saved under
# tests/fuzz/regressions/NAME/, where CTest replays it (commit it with the fix).
#   scripts/fuzz.sh [SECONDS] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
((jobs > 6)) && jobs=6

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORAVEL_FUZZ=ON -DMORAVEL_BENCH=OFF >/dev/null
names=("$@")
if ((${#names[@]} == 0)); then
  for d in tests/fuzz/corpus/*/; do names+=("$(basename "$d")"); done
fi
cmake --build build-fuzz -j"$(nproc 2>/dev/null || echo 2)" --target "${names[@]/#/fuzz_}"
source scripts/sanitizer-env.sh

run_one() {
  local name=$1 work=build-fuzz/corpus/$1 log=build-fuzz/logs/$1.log
  mkdir -p "$work" build-fuzz/logs "tests/fuzz/regressions/$name"
  # -rss_limit_mb: a reply or bank of a few kilobytes must never need more.
  if build-fuzz/tests/fuzz/fuzz_"$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="tests/fuzz/regressions/$name/" -print_final_stats=1 \
      "$work" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    status=ok
  else
    status=FAILED
  fi
  local runs cov
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n1 || true)
  printf '%-20s %-6s %12s execs  %s\n' "$name" "$status" "$runs" "$cov"
  [ "$status" = ok ]
}
export -f run_one
export seconds
printf '%s\n' "${names[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}' || {
  echo "fuzz: a target failed; its log is in build-fuzz/logs/ and its input in tests/fuzz/regressions/" >&2
  exit 1
}
