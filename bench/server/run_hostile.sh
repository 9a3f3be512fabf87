#!/usr/bin/env bash
# Hostile use beside normal traffic, on two builds of the course server in one run (the
# build before a change and the one after), SQLite and PostgreSQL:
#   - normal: wrk reading one learner's progress (48 entries), nothing else going on;
#   - slow: the same while SLOW_CLIENTS (1000) connections each send a request one byte
#     every SLOW_INTERVAL (3) seconds, reconnecting whenever the server closes them;
#   - logins: the same while LOGIN_LOOPS (100) clients log one learner in over and over with
#     the right password (wrk, so the login rate is measured too).
# Prints req/s, p50, p99 and timeouts of the reads (and the logins' rate) per build, backend
# and case.
#   bench/server/run_hostile.sh BEFORE_BUILD_DIR [AFTER_BUILD_DIR (default: build)]
# Settings: WRK_SECONDS (10), READ_CONNECTIONS (8).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 BEFORE_BUILD_DIR [AFTER_BUILD_DIR]" >&2; exit 2; }
before=$(realpath "$1")
after=$(realpath "${2:-$root/build}")
if [ -z "${MORAVEL_TEST_PG:-}" ]; then
  exec bash "$root/scripts/with-postgres.sh" bash "$0" "$before" "$after"
fi
source "$root/bench/server/lib.sh"
secs=${WRK_SECONDS:-10}
readers=${READ_CONNECTIONS:-8}
slow=${SLOW_CLIENTS:-1000}
interval=${SLOW_INTERVAL:-3}
loops=${LOGIN_LOOPS:-100}
ulimit -n "$(ulimit -Hn)"

work=$(mktemp -d /tmp/moravel-hostile.XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

pg_schema=0
start_server() {  # binary backend -> sets port, server_pid
  local db
  if [ "$2" = sqlite ]; then
    db="sqlite:$work/course-$RANDOM$RANDOM.sqlite"
  else
    pg_schema=$((pg_schema + 1))
    psql "$MORAVEL_TEST_PG" -qc "CREATE SCHEMA bench$pg_schema" >/dev/null
    db="postgres:$MORAVEL_TEST_PG options='-csearch_path=bench$pg_schema'"
  fi
  port=$(free_port)
  "$1" serve --listen "127.0.0.1:$port" --db "$db" --quiet >/dev/null 2>"$work/server.log" &
  server_pid=$!
  pids+=("$server_pid")
  wait_port "$port"
}
seed() {  # port -> writes $work/read.lua and $work/login.lua
  local base="http://127.0.0.1:$1/Moravel/webservices/" jar="$work/jar"
  curl -s --data "nome=Bench&email=bench@school.test&senha=bench-pass&type=3" "${base}cadastrarUsuario.php" >/dev/null
  curl -s --data "nome=Loop&email=loop@school.test&senha=loop-pass&type=3" "${base}cadastrarUsuario.php" >/dev/null
  local id; id=$(curl -s -c "$jar" --data "email=bench@school.test&senha=bench-pass&codigoTurma=" "${base}checarLogin_v3.php" | cut -d'#' -f1)
  local token; token=$(awk '$6 == "moravel_session" {print $7}' "$jar")
  for m in $(seq 2 13); do
    for k in c d; do curl -s -b "$jar" --data "idUsuario=$id&idModulo=$m&submodulo=$k&valor=1.0" "${base}alterarProgresso.php" >/dev/null; done
    for k in j a; do curl -s -b "$jar" --data "idUsuario=$id&idModulo=$m&submodulo=$k&tentativa=1%23V%231%230%232%402%23F%231%230%233" "${base}cadastrarTentativa.php" >/dev/null; done
  done
  cat >"$work/read.lua" <<LUA
wrk.method = "POST"
wrk.body = "idUsuario=$id&idModulo=0&submodulo=0"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.headers["Cookie"] = "moravel_session=$token"
LUA
  cat >"$work/login.lua" <<LUA
wrk.method = "POST"
wrk.body = "email=loop@school.test&senha=loop-pass&codigoTurma="
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
LUA
}
reads() {  # port -> "req/s|p50|p99|timeouts"
  local out
  out=$(wrk -t2 -c"$readers" -d"${secs}s" --timeout 5s --latency -s "$work/read.lua" \
        "http://127.0.0.1:$1/Moravel/webservices/pegarProgresso.php")
  local rps p50 p99 tmo
  rps=$(awk '/Requests\/sec/ {print $2}' <<<"$out")
  p50=$(awk '$1 == "50%" {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  tmo=$(awk '/Socket errors/ {gsub(",", ""); print $NF}' <<<"$out")
  echo "$rps|${p50:--}|${p99:--}|${tmo:-0}"
}

rows=()
for backend in sqlite postgres; do
  for which in before after; do
    bin=$([ "$which" = before ] && echo "$before" || echo "$after")/moravel-server
    start_server "$bin" "$backend"
    seed "$port"
    rows+=("$which|$backend|normal|$(reads "$port")|")
    python3 "$root/bench/server/slow_clients.py" "$port" "$slow" "$interval" $((secs + 5)) >"$work/slow.txt" &
    slow_pid=$!
    pids+=("$slow_pid")
    sleep 4
    rows+=("$which|$backend|$slow slow connections|$(reads "$port")|")
    wait "$slow_pid" || true
    rows[-1]="${rows[-1]}$(cat "$work/slow.txt")"
    wrk -t4 -c"$loops" -d$((secs + 4))s --timeout 10s -s "$work/login.lua" \
      "http://127.0.0.1:$port/Moravel/webservices/checarLogin_v3.php" >"$work/logins.txt" &
    login_pid=$!
    pids+=("$login_pid")
    sleep 3
    result=$(reads "$port")
    wait "$login_pid" || true
    rows+=("$which|$backend|$loops login loops|$result|logins: $(awk '/Requests\/sec/ {print $2}' "$work/logins.txt")/s")
    kill "$server_pid"; wait "$server_pid" 2>/dev/null || true
    echo "$which, $backend done" >&2
  done
done

echo
echo "reads: wrk -t2 -c$readers -d${secs}s (timeout 5 s) on pegarProgresso.php, 127.0.0.1, $(nproc) cores"
printf '| %-6s | %-8s | %-22s | %10s | %9s | %9s | %8s | %s\n' build backend case "req/s" p50 p99 timeouts notes
printf '|%s|%s|%s|%s|%s|%s|%s|%s\n' -------- ---------- ------------------------ ------------ ----------- ----------- ---------- -----
for r in "${rows[@]}"; do
  IFS='|' read -r b be c rps p50 p99 tmo note <<<"$r"
  printf '| %-6s | %-8s | %-22s | %10s | %9s | %9s | %8s | %s\n' "$b" "$be" "$c" "$rps" "$p50" "$p99" "$tmo" "$note"
done
