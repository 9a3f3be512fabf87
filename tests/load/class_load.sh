#!/usr/bin/env bash
# A class-sized load on one real course server: LEARNERS learners in classes of 30 run the
# course flow with moravel-load; every reply and the stored state afterwards must be right.
#   tests/load/class_load.sh SERVER LOAD sqlite|postgres [LEARNERS] [LOAD OPTIONS...]
set -euo pipefail
server=$1 load=$2 backend=$3 learners=${4:-1000}
shift $(($# < 4 ? $# : 4))
work=$(mktemp -d /tmp/moravel-load.XXXXXX)
source "$(dirname "$0")/lib.sh"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; fi
  drop_database
  rm -rf "$work"
}
trap cleanup EXIT

db=$(fresh_database "$backend")
classes=$(make_classes "$server" "$db" $(((learners + 29) / 30)))
# The lowest password-hash cost the server allows keeps a thousand sign-ups short on 2 cores.
start_server "$server" "$db" "$work/server.log" --argon2-memory-mib 19
pid=$server_pid
"$load" --port "$server_port" --classes "$classes" --learners "$learners" "$@"
