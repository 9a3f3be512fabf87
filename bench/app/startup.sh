#!/usr/bin/env bash
# Process start to the first intro frame (headless), timed by hyperfine over repeated runs.
# Usage: bench/app/startup.sh [build folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf '{"probeURL": "http://127.0.0.1:9/", "serverURL": "http://127.0.0.1:9/Moravel/webservices/"}' >"$data/settings.json"
hyperfine --warmup 5 --runs 50 -N \
  "$build/moravel --headless --script $here/first_frame.scenario --data-dir $data/prefs --settings $data/settings.json"
