#!/usr/bin/env bash
# The web build's download size and its time to the first intro frame: a real course server
# serves build-web/ and headless Chromium loads the page RUNS times per size (first_frame.mjs).
#   bench/web/first_frame.sh [BUILD_DIR] [WEB_DIR]     (RUNS=5)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/support/start_server.sh"
source "$root/tests/server/browser/browser_env.sh"
build=$(realpath "${1:-$root/build}")
web=$(realpath "${2:-$root/build-web}")
browser_dir=$root/tests/server/browser
find_chromium || { echo "no chromium on PATH (set MORAVEL_CHROMIUM)"; exit 1; }
[ -f "$web/moravel.wasm.gz" ] || { echo "no web build in $web (bash scripts/build-web.sh)"; exit 1; }
install_playwright

echo "| file | bytes | gzip bytes |"
echo "|---|---|---|"
total=0
for f in moravel.js moravel.wasm moravel.data; do
  plain=$(stat -c %s "$web/$f") packed=$(stat -c %s "$web/$f.gz")
  total=$((total + packed))
  echo "| $f | $plain | $packed |"
done
echo "| download (gzip) | | $total |"
echo

make_work_dir moravel-web-bench
start_server "$build/moravel-server" "$work/server.log" --db "sqlite:$work/course.sqlite" --web "$web" \
  --argon2-memory-mib 19 --quiet || exit 1

echo "| size | first intro frame (median) | slowest | loads |"
echo "|---|---|---|---|"
PLAYWRIGHT_DIR="$browser_dir" MORAVEL_CHROMIUM="$chromium_bin" \
  APP_URL="http://127.0.0.1:$port/Moravel/app/" RUNS="${RUNS:-5}" node "$root/bench/web/first_frame.mjs"
