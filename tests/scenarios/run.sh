#!/usr/bin/env bash
# Runs one scenario with the real binary on a fresh data folder and compares its output
# with FILE.expected when that file exists; the exit status must be the one a line
# "# exit status N" in the script names (0 without one). Usage: run.sh MORAVEL FILE [options...]
set -euo pipefail
moravel=$1 script=$2
shift 2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# The probe and the server point at a port nobody listens on.
printf '{"serverURL": "http://127.0.0.1:9/Moravel/webservices/", "probeURL": "http://127.0.0.1:9/"}' >"$data/settings.json"
set +e
out=$("$moravel" --headless --script "$script" --data-dir "$data/prefs" --settings "$data/settings.json" "$@")
status=$?
set -e
printf '%s\n' "$out"
if [ -f "$script.expected" ]; then
  diff -u "$script.expected" <(printf '%s\n' "$out")
fi
want=$(sed -n 's/^# exit status \([0-9]*\)$/\1/p' "$script" | head -n 1)
if [ "$status" != "${want:-0}" ]; then
  echo "exit status $status, expected ${want:-0}"
  exit 1
fi
