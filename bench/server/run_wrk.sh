#!/usr/bin/env bash
# wrk against the course server on SQLite and PostgreSQL ("pegarProgresso.php" and
# "cadastrarTentativa.php"), next to nginx serving a 200-byte static file and the bare HTTP
# layer (stock cpp-httplib and the server's own), all with the same wrk settings in one run, on
# 127.0.0.1. Prints a table: req/s, p50, p99.
#   bench/server/run_wrk.sh [BUILD_DIR] (default: build)
# Settings: WRK_THREADS (4), WRK_CONNECTIONS (32), WRK_SECONDS (10), WRK_ROUNDS (3).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build}")
if [ -z "${MORAVEL_TEST_PG:-}" ]; then
  exec bash "$root/scripts/with-postgres.sh" bash "$0" "$build"
fi
threads=${WRK_THREADS:-4}
conns=${WRK_CONNECTIONS:-32}
secs=${WRK_SECONDS:-10}
server="$build/moravel-server"
layer="$build/bench/server/server_http_layer"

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

stock_port=$(free_port); tuned_port=$(free_port)
"$layer" stock "$stock_port" >/dev/null 2>&1 &
pids+=($!)
"$layer" server "$tuned_port" >/dev/null 2>&1 &
pids+=($!)
wait_port "$stock_port"; wait_port "$tuned_port"

# A course server per backend, with one learner whose progress holds 48 entries.
start_server() {  # port dbspec name; runs in this shell so that its pid is kept
  "$server" serve --listen "127.0.0.1:$1" --db "$2" --quiet --threads 128 --db-connections 32 \
    >/dev/null 2>"$work/$3.log" &
  pids+=($!)
  wait_port "$1"
}
seed() {  # port name -> writes $work/$name.lua files
  local base="http://127.0.0.1:$1/Moravel/webservices/" jar="$work/$2.jar"
  curl -s --data "nome=Bench&email=bench@$2.test&senha=bench-pass&type=3" "${base}cadastrarUsuario.php" >/dev/null
  local id; id=$(curl -s -c "$jar" --data "email=bench@$2.test&senha=bench-pass&codigoTurma=" "${base}checarLogin_v3.php" | cut -d'#' -f1)
  local token; token=$(awk '$6 == "moravel_session" {print $7}' "$jar")
  for m in $(seq 2 13); do
    for k in c d; do curl -s -b "$jar" --data "idUsuario=$id&idModulo=$m&submodulo=$k&valor=1.0" "${base}alterarProgresso.php" >/dev/null; done
    for k in j a; do curl -s -b "$jar" --data "idUsuario=$id&idModulo=$m&submodulo=$k&tentativa=1%23V%231%230%232%402%23F%231%230%233" "${base}cadastrarTentativa.php" >/dev/null; done
  done
  cat >"$work/$2-progress.lua" <<LUA
wrk.method = "POST"
wrk.body = "idUsuario=$id&idModulo=0&submodulo=0"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.headers["Cookie"] = "moravel_session=$token"
LUA
  cat >"$work/$2-attempt.lua" <<LUA
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.headers["Cookie"] = "moravel_session=$token"
counter = 0
request = function()
  counter = counter + 1
  local body = "idUsuario=$id&idModulo=" .. (2 + counter % 12) .. "&idTurma=&submodulo=a&lang=en&tentativa=" ..
               counter .. "%23V%231%230%232%40" .. (counter + 1) .. "%23F%230%230%233%40" .. (counter + 2) .. "%23CICLO%231%231%2312"
  return wrk.format(nil, nil, nil, body)
end
LUA
}
sqlite_port=$(free_port)
start_server "$sqlite_port" "sqlite:$work/course.sqlite" sqlite
pg_port=$(free_port)
start_server "$pg_port" "postgres:$MORAVEL_TEST_PG" postgres
seed "$sqlite_port" sqlite
seed "$pg_port" postgres

# Each target runs WRK_ROUNDS times, the targets taking turns, so that a burst of other work
# on the machine does not fall on one target only; the table shows the median round.
rounds=${WRK_ROUNDS:-3}
labels=("nginx, 200-byte static file" "cpp-httplib stock (backlog 5, Nagle on)"
        "server HTTP layer (Beast/Asio)" "pegarProgresso.php, SQLite (48 entries)"
        "pegarProgresso.php, PostgreSQL (48 entries)" "cadastrarTentativa.php, SQLite"
        "cadastrarTentativa.php, PostgreSQL")
urls=("http://127.0.0.1:$nginx_port/static.txt" "http://127.0.0.1:$stock_port/static"
      "http://127.0.0.1:$tuned_port/static" "http://127.0.0.1:$sqlite_port/Moravel/webservices/pegarProgresso.php"
      "http://127.0.0.1:$pg_port/Moravel/webservices/pegarProgresso.php"
      "http://127.0.0.1:$sqlite_port/Moravel/webservices/cadastrarTentativa.php"
      "http://127.0.0.1:$pg_port/Moravel/webservices/cadastrarTentativa.php")
scripts=("" "" "" "$work/sqlite-progress.lua" "$work/postgres-progress.lua" "$work/sqlite-attempt.lua"
         "$work/postgres-attempt.lua")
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
  for i in "${!labels[@]}"; do run "$i"; done
  echo "round $round of $rounds done" >&2
done
results=()
for i in "${!labels[@]}"; do
  median=$(sort -t'|' -k1,1 -g "$work/result.$i" | sed -n "$(( (rounds + 1) / 2 ))p")
  IFS='|' read -r rps p50 p99 errs <<<"$median"
  all=$(cut -d'|' -f1 "$work/result.$i" | cut -d. -f1 | tr '\n' ' ')
  results+=("$(printf '| %-44s | %10s | %9s | %9s | %s | %s' "${labels[$i]}" "$rps" "$p50" "$p99" "$errs" "$all")")
done

echo
echo "wrk -t$threads -c$conns -d${secs}s on 127.0.0.1, $(nproc) cores"
echo "median of $rounds rounds; the last column lists every round's req/s"
printf '| %-44s | %10s | %9s | %9s | %s | %s\n' "target" "req/s" "p50" "p99" "errors" "rounds"
printf '|%s|%s|%s|%s|%s|%s\n' "$(printf -- '-%.0s' {1..46})" "------------" "-----------" "-----------" "------" "------"
for r in "${results[@]}"; do echo "$r"; done
