#!/usr/bin/env bash
# The class-sized load as a benchmark: LEARNERS (default 10,000) simulated learners run the
# course flow through nginx against three moravel-server processes on one private PostgreSQL
# (the deploy/ set-up, tests/load/behind_nginx.sh), then every learner's stored state is read
# back. Prints moravel-load's table (per-script rate, p50, p99) and its lost/wrong counts.
#   bench/load/run_load.sh [BUILD_DIR] [LEARNERS] [LOAD OPTIONS...]
# Settings: KILL_AFTER (seconds into the run to SIGKILL one process; default never) or
# KILL_AFTER_ATTEMPTS (SIGKILL once that many graded attempts are stored),
# SERVER_OPTIONS (default "--argon2-memory-mib 19": 20,000 password hashes at the lowest cost
# the server allows keep sign-up from dominating the run).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build}")
learners=${2:-10000}
shift $(($# < 2 ? $# : 2))
[ $# -gt 0 ] || set -- --modules 4 --think 0.5 --connections 256
[ -n "${KILL_AFTER_ATTEMPTS:-}" ] || export KILL_AFTER=${KILL_AFTER:-never}
exec bash "$root/scripts/with-postgres.sh" bash "$root/tests/load/behind_nginx.sh" \
  "$build/moravel-server" "$build/moravel-load" "$learners" "$@"
