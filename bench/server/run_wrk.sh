#!/usr/bin/env bash
# wrk against the course server on SQLite and PostgreSQL ("pegarProgresso.php" and
# "cadastrarTentativa.php"), next to nginx serving a 200-byte static file and the bare HTTP
# layer (stock cpp-httplib and the server's own), all with the same wrk settings in one run, on
# 127.0.0.1. Prints a table: req/s, p50, p99. With a second build folder, the course server
# rows and the server's own HTTP layer run for both builds in the same rounds (each on
# databases of its own), "before" first.
#   bench/server/run_wrk.sh [BUILD_DIR [OTHER_BUILD_DIR]] (default: build)
# The attempt uploads come from WRK_LEARNERS learners (64), each request from one of them
# chosen at random, as a class sends them; PostgreSQL is measured over TCP and, for the
# progress download, over its Unix socket too.
# Settings: WRK_THREADS (4), WRK_CONNECTIONS (32), WRK_SECONDS (10), WRK_ROUNDS (3), WRK_LEARNERS (64),
# WRK_ONLY (an extended regular expression: only the targets whose label matches it).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build}")
other=${2:+$(realpath "$2")}
if [ -z "${MORAVEL_TEST_PG:-}" ]; then
  # Each PostgreSQL server process below may hold 160 connections (a read connection per
  # event loop, and the pool): room for the four of two builds, so that no late round is
  # refused connections.
  MORAVEL_PG_MAX_CONNECTIONS=${MORAVEL_PG_MAX_CONNECTIONS:-800} \
    exec bash "$root/scripts/with-postgres.sh" bash "$0" "$build" ${other:+"$other"}
fi
threads=${WRK_THREADS:-4}
conns=${WRK_CONNECTIONS:-32}
secs=${WRK_SECONDS:-10}

work=$(mktemp -d /tmp/moravel-bench.XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

source "$root/bench/server/lib.sh"

# nginx with one 200-byte file.
nginx_port=$(free_port)
mkdir -p "$work/www" "$work/nginx"
head -c 200 /dev/zero | tr '\0' 'x' >"$work/www/static.txt"
chmod -R a+rX "$work/www"
cat >"$work/nginx/nginx.conf" <<NGINX
worker_processes auto;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  server {
    listen 127.0.0.1:$nginx_port;
    root $work/www;
    keepalive_requests 100000;
  }
}
NGINX
nginx -c "$work/nginx/nginx.conf" -e "$work/nginx/error.log" >/dev/null 2>&1 &
pids+=($!)
wait_port "$nginx_port"

stock_port=$(free_port)
"$build/bench/server/server_http_layer" stock "$stock_port" >/dev/null 2>&1 &
pids+=($!)
wait_port "$stock_port"

# A course server per backend, with one learner whose progress holds 48 entries, and a class
# of learners (WRK_LEARNERS, 64) who send the attempts.
learners=${WRK_LEARNERS:-64}
start_server() {  # binary port dbspec name; runs in this shell so that its pid is kept
  local extra=()
  # One read pipeline per event loop, where the build has them.
  "$1" serve --help 2>&1 | grep -q -- --db-pipelines && extra+=(--db-pipelines 128)
  "$1" serve --listen "127.0.0.1:$2" --db "$3" --quiet --threads 128 --db-connections 32 "${extra[@]}" \
    >/dev/null 2>"$work/$4.log" &
  pids+=($!)
  wait_port "$2"
}
login() {  # base email -> "id token"
  local jar; jar=$(mktemp "$work/jar.XXXXXX")
  curl -s --data "nome=Bench&email=$2&senha=bench-pass&type=3" "${1}cadastrarUsuario.php" >/dev/null
  local id; id=$(curl -s -c "$jar" --data "email=$2&senha=bench-pass&codigoTurma=" "${1}checarLogin_v3.php" | cut -d'#' -f1)
  echo "$id $(awk '$6 == "moravel_session" {print $7}' "$jar")"
}
seed() {  # port name [progress-only] -> writes $work/$name.lua files
  local base="http://127.0.0.1:$1/Moravel/webservices/"
  local id token; read -r id token < <(login "$base" "bench@$2.test")
  local cookie="moravel_session=$token"
  for m in $(seq 2 13); do
    for k in c d; do curl -s -b "$cookie" --data "idUsuario=$id&idModulo=$m&submodulo=$k&valor=1.0" "${base}alterarProgresso.php" >/dev/null; done
    for k in j a; do curl -s -b "$cookie" --data "idUsuario=$id&idModulo=$m&submodulo=$k&tentativa=1%23V%231%230%232%402%23F%231%230%233" "${base}cadastrarTentativa.php" >/dev/null; done
  done
  cat >"$work/$2-progress.lua" <<LUA
wrk.method = "POST"
wrk.body = "idUsuario=$id&idModulo=0&submodulo=0"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.headers["Cookie"] = "$cookie"
LUA
  [ -n "${3:-}" ] && return
  # The class signs up and logs in several at a time (each login hashes a password).
  export -f login
  export work
  local class; class=$(seq "$learners" | xargs -P 8 -I{} bash -c "login '$base' 'learner{}@$2.test'" |
    awk '{printf "{\"%s\", \"moravel_session=%s\"},\n", $1, $2}')
  # Every request a new attempt of a learner of the class chosen at random (each wrk thread
  # counts from its own base), so that none is taken for a retried upload, every one is
  # written, and the learners' progress rows are written side by side as in a class.
  cat >"$work/$2-attempt.lua" <<LUA
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
local learners = {
$class}
local threads = 0
setup = function(thread)
  threads = threads + 1
  thread:set("base", threads * 100000000)
end
counter = 0
init = function()
  math.randomseed(base)
end
request = function()
  counter = counter + 1
  local n = base + counter
  local learner = learners[math.random(#learners)]
  local body = "idUsuario=" .. learner[1] .. "&idModulo=" .. (2 + counter % 12) .. "&idTurma=&submodulo=a&lang=en&tentativa=" ..
               n .. "%23V%231%230%232%40" .. (n + 1) .. "%23F%230%230%233%40" .. (n + 2) .. "%23CICLO%231%231%2312"
  return wrk.format(nil, nil, {["Cookie"] = learner[2], ["Content-Type"] = "application/x-www-form-urlencoded"}, body)
end
LUA
}
labels=("nginx, 200-byte static file" "cpp-httplib stock (backlog 5, Nagle on)")
urls=("http://127.0.0.1:$nginx_port/static.txt" "http://127.0.0.1:$stock_port/static")
scripts=("" "")
# Per build: a SQLite file and a PostgreSQL schema of its own, so neither build sees the
# other's rows.
builds=("$build")
[ -n "$other" ] && builds+=("$other")
for b in "${!builds[@]}"; do
  tag=""
  [ -n "$other" ] && tag=$([ "$b" -eq 0 ] && echo "before, " || echo "after, ")
  name=b$b
  layer_port=$(free_port)
  "${builds[$b]}/bench/server/server_http_layer" server "$layer_port" >/dev/null 2>&1 &
  pids+=($!)
  wait_port "$layer_port"
  sqlite_port=$(free_port)
  start_server "${builds[$b]}/moravel-server" "$sqlite_port" "sqlite:$work/course-$name.sqlite" "$name-sqlite"
  psql "$MORAVEL_TEST_PG" -qc "CREATE SCHEMA IF NOT EXISTS bench_$name" >/dev/null
  pg_port=$(free_port)
  start_server "${builds[$b]}/moravel-server" "$pg_port" "postgres:$MORAVEL_TEST_PG options=-csearch_path=bench_$name" "$name-postgres"
  # The same PostgreSQL through its Unix socket, as a server on the database's machine reaches it.
  psql "$MORAVEL_TEST_PG" -qc "CREATE SCHEMA IF NOT EXISTS bench_${name}u" >/dev/null
  pgu_port=$(free_port)
  start_server "${builds[$b]}/moravel-server" "$pgu_port" "postgres:$MORAVEL_TEST_PG_SOCKET options=-csearch_path=bench_${name}u" "$name-postgres-unix"
  seed "$sqlite_port" "$name-sqlite"
  seed "$pg_port" "$name-postgres"
  seed "$pgu_port" "$name-postgres-unix" progress-only
  base_s="http://127.0.0.1:$sqlite_port/Moravel/webservices"
  base_p="http://127.0.0.1:$pg_port/Moravel/webservices"
  base_u="http://127.0.0.1:$pgu_port/Moravel/webservices"
  labels+=("${tag}server HTTP layer (Beast/Asio)" "${tag}pegarProgresso.php, SQLite (48 entries)" "${tag}pegarProgresso.php, PostgreSQL (48 entries)"
           "${tag}pegarProgresso.php, PostgreSQL, Unix socket" "${tag}cadastrarTentativa.php, SQLite, $learners learners"
           "${tag}cadastrarTentativa.php, PostgreSQL, $learners learners")
  urls+=("http://127.0.0.1:$layer_port/static" "$base_s/pegarProgresso.php" "$base_p/pegarProgresso.php" "$base_u/pegarProgresso.php"
         "$base_s/cadastrarTentativa.php" "$base_p/cadastrarTentativa.php")
  scripts+=("" "$work/$name-sqlite-progress.lua" "$work/$name-postgres-progress.lua" "$work/$name-postgres-unix-progress.lua"
            "$work/$name-sqlite-attempt.lua" "$work/$name-postgres-attempt.lua")
done
selected=()
for i in "${!labels[@]}"; do
  [[ -z "${WRK_ONLY:-}" || "${labels[$i]}" =~ ${WRK_ONLY} ]] && selected+=("$i")
done

# Each target runs WRK_ROUNDS times, the targets taking turns, so that a burst of other work
# on the machine does not fall on one target only; the table shows the median round.
rounds=${WRK_ROUNDS:-3}
run() {  # index -> appends "rps p50 p99 errors" to $work/result.INDEX
  local out args=(-t"$threads" -c"$conns" -d"${secs}s" --latency)
  [ -n "${scripts[$1]}" ] && args+=(-s "${scripts[$1]}")
  out=$(wrk "${args[@]}" "${urls[$1]}")
  local rps p50 p99 errs
  rps=$(awk '/Requests\/sec/ {print $2}' <<<"$out")
  p50=$(awk '$1 == "50%" {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  errs=$(awk '/Non-2xx/ {print "non-2xx:" $5} /Socket errors/ {print "socket:" $4 $6 $8 $10}' <<<"$out" | tr '\n' ' ')
  echo "$rps|$p50|$p99|${errs:-none}" >>"$work/result.$1"
}
for round in $(seq "$rounds"); do
  for i in "${selected[@]}"; do run "$i"; done
  echo "round $round of $rounds done" >&2
done
results=()
for i in "${selected[@]}"; do
  median=$(sort -t'|' -k1,1 -g "$work/result.$i" | sed -n "$(( (rounds + 1) / 2 ))p")
  IFS='|' read -r rps p50 p99 errs <<<"$median"
  all=$(cut -d'|' -f1 "$work/result.$i" | cut -d. -f1 | tr '\n' ' ')
  results+=("$(printf '| %-52s | %10s | %9s | %9s | %s | %s' "${labels[$i]}" "$rps" "$p50" "$p99" "$errs" "$all")")
done

echo
echo "wrk -t$threads -c$conns -d${secs}s on 127.0.0.1, $(nproc) cores"
echo "median of $rounds rounds; the last column lists every round's req/s"
printf '| %-52s | %10s | %9s | %9s | %s | %s\n' "target" "req/s" "p50" "p99" "errors" "rounds"
printf '|%s|%s|%s|%s|%s|%s\n' "$(printf -- '-%.0s' {1..54})" "------------" "-----------" "-----------" "------" "------"
for r in "${results[@]}"; do echo "$r"; done
