# Sourced by the scripts that start a course server of their own.
#   start_server SERVER_BIN LOG [SERVE_ARGS...]
# runs `SERVER_BIN serve --listen 127.0.0.1:0 SERVE_ARGS...` in the background with its log in
# LOG, sets server_pid and port (from the address it prints), and returns 1 with the log on
# standard error when it does not come up within 10 s.
start_server() {
  local bin=$1 log=$2
  shift 2
  : >"$log"  # there before the server opens it, so the first read cannot race it
  "$bin" serve --listen 127.0.0.1:0 "$@" 2>"$log" &
  server_pid=$!
  port=""
  for _ in $(seq 100); do
    port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$log")
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  cat "$log" >&2
  return 1
}

# A scratch folder in $work for a script with a server of its own: when the script exits the
# server (once started) is stopped and the folder removed.
make_work_dir() {
  work=$(mktemp -d "/tmp/$1.XXXXXX")
  server_pid=""
  trap 'stop_server; rm -rf "$work"' EXIT
}

stop_server() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
}
