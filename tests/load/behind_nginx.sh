#!/usr/bin/env bash
# The deployment of deploy/: nginx (its shipped site file, with ports and paths moved into a
# scratch folder) in front of three moravel-server processes on one PostgreSQL. moravel-load
# runs a class through nginx; once KILL_AFTER_ATTEMPTS graded attempts are stored (default
# 2000, so the kill falls among uploads however fast the machine is), or KILL_AFTER seconds
# into the run when that is set ("never" for a plain run), one process is killed with SIGKILL
# and started again three seconds later. The
# learners' retries must succeed and nothing acknowledged may be lost: moravel-load's own
# checks of every reply and of the stored state must pass. SERVER_OPTIONS go to every
# server process (default: the lowest password-hash cost, for short sign-ups).
#   tests/load/behind_nginx.sh SERVER LOAD [LEARNERS] [LOAD OPTIONS...]
set -euo pipefail
server=$1 load=$2 learners=${3:-1000}
shift $(($# < 3 ? $# : 3))
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/moravel-proxy.XXXXXX)
chmod 755 "$work"
source "$here/lib.sh"
pids=()
nginx_pid=""
cleanup() {
  local rc=$?
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ $rc -ne 0 ] && [ $rc -ne 77 ]; then
    for f in "$work"/server-*.log "$work"/nginx/error.log; do [ -f "$f" ] && { echo "== $f"; tail -20 "$f"; }; done
  fi
  drop_database
  rm -rf "$work"
  exit $rc
}
trap cleanup EXIT
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'; }

db=$(fresh_database postgres)
classes=$(make_classes "$server" "$db" $(((learners + 29) / 30)))
static="$work/static"
mkdir -p "$static/TCLE" "$static/videos" "$work/app"
echo "consent term" >"$static/TCLE/TCLE_Moravel_EN.pdf"
echo "<!doctype html><title>Moravel</title>" >"$work/app/index.html"

read -r -a server_options <<<"${SERVER_OPTIONS:---argon2-memory-mib 19} --trusted-proxy 127.0.0.1"
ports=()
for i in 0 1 2; do
  ports+=("$(free_port)")
  start_server "$server" "$db" "$work/server-$i.log" --listen "127.0.0.1:${ports[$i]}" "${server_options[@]}"
  pids+=("$server_pid")
done

# The shipped site file, moved onto this run's ports and folders.
listen=$(free_port)
mkdir -p "$work/nginx/temp"
sed -e "s|127.0.0.1:8751|127.0.0.1:${ports[0]}|; s|127.0.0.1:8752|127.0.0.1:${ports[1]}|; s|127.0.0.1:8753|127.0.0.1:${ports[2]}|" \
    -e "s|listen 80;|listen 127.0.0.1:$listen;|" \
    -e "s|/usr/share/moravel-server/static/|$static/|g; s|/var/www/moravel/app/|$work/app/|" \
    "$here/../../deploy/nginx/moravel.conf" >"$work/nginx/site.conf"
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes 2;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log warn;
$( [ "$(id -u)" -eq 0 ] && echo "user root;" )
events { worker_connections 4096; }
http {
  include /etc/nginx/mime.types;
  access_log off;
  client_body_temp_path $work/nginx/temp/body;
  proxy_temp_path $work/nginx/temp/proxy;
  fastcgi_temp_path $work/nginx/temp/fastcgi;
  uwsgi_temp_path $work/nginx/temp/uwsgi;
  scgi_temp_path $work/nginx/temp/scgi;
  include $work/nginx/site.conf;
}
CONF
nginx -p "$work/nginx" -e "$work/nginx/error.log" -c "$work/nginx/nginx.conf" -g "daemon off;" &
nginx_pid=$!
for _ in $(seq 100); do (echo >/dev/tcp/127.0.0.1/"$listen") 2>/dev/null && break; sleep 0.1; done

# nginx serves the documents and the web build itself.
curl -fsS "http://127.0.0.1:$listen/Moravel/webservices/TCLE/TCLE_Moravel_EN.pdf" | grep -q "consent term"
curl -fsS "http://127.0.0.1:$listen/Moravel/app/" | grep -q "<title>Moravel</title>"

"$load" --port "$listen" --classes "$classes" --learners "$learners" "$@" >"$work/load.out" 2>&1 &
load_pid=$!
stored_attempts() {
  psql -qtA "$MORAVEL_TEST_PG" -c "SELECT COUNT(*) FROM $(cat "$work/schema").attempts" 2>/dev/null || echo 0
}
if [ "${KILL_AFTER:-}" != never ]; then
  # Kill a process once the class is well under way, and bring it back as systemd's
  # Restart= would.
  if [ -n "${KILL_AFTER:-}" ]; then
    for _ in $(seq $((KILL_AFTER * 10))); do
      kill -0 "$load_pid" 2>/dev/null || break
      sleep 0.1
    done
  else
    while kill -0 "$load_pid" 2>/dev/null && [ "$(stored_attempts)" -lt "${KILL_AFTER_ATTEMPTS:-2000}" ]; do
      sleep 0.2
    done
  fi
  kill -0 "$load_pid" 2>/dev/null || { cat "$work/load.out"; echo "the load ended before the kill" >&2; exit 1; }
  kill -9 "${pids[1]}"
  wait "${pids[1]}" 2>/dev/null || true
  echo "killed server process ${pids[1]} (port ${ports[1]}) with SIGKILL mid-run, $(stored_attempts) attempts stored"
  sleep 3
  start_server "$server" "$db" "$work/server-1b.log" --listen "127.0.0.1:${ports[1]}" "${server_options[@]}"
  pids[1]=$server_pid
  echo "started it again on port ${ports[1]}"
fi
rc=0
wait "$load_pid" || rc=$?
cat "$work/load.out"
exit $rc
