# Helpers of the load tests: a fresh database on either backend, its classes, and server
# processes started on it. Source it; set `work` to a scratch folder first.

# fresh_database sqlite|postgres: prints the --db value of an empty database, or exits 77
# (skipped) for PostgreSQL without MORAVEL_TEST_PG.
fresh_database() {
  case "$1" in
    sqlite) echo "sqlite:$work/course.sqlite" ;;
    postgres)
      if [ -z "${MORAVEL_TEST_PG:-}" ]; then
        echo "PostgreSQL run skipped: MORAVEL_TEST_PG is not set (run under scripts/with-postgres.sh)" >&2
        exit 77
      fi
      local schema="load_$(od -An -N6 -tx1 /dev/urandom | tr -d ' \n')"
      psql -q "$MORAVEL_TEST_PG" -c "CREATE SCHEMA $schema" >/dev/null
      echo "$schema" >"$work/schema"
      echo "postgres:$MORAVEL_TEST_PG options='-csearch_path=$schema'"
      ;;
    *) echo "unknown backend $1" >&2; exit 2 ;;
  esac
}

drop_database() {
  if [ -f "$work/schema" ]; then
    psql -q "$MORAVEL_TEST_PG" -c "DROP SCHEMA $(cat "$work/schema") CASCADE" >/dev/null 2>&1 || true
  fi
}

# make_classes SERVER DB N: creates N classes, prints their codes joined by commas.
make_classes() {
  local codes=()
  for ((i = 1; i <= $3; i++)); do
    codes+=("$("$1" create-class --db "$2" --name "Turma $i")")
  done
  (IFS=,; echo "${codes[*]}")
}

# start_server SERVER DB LOG [OPTIONS...]: starts one process (a child of this shell) and
# waits until it listens; sets server_pid, and server_port unless OPTIONS hold a --listen.
start_server() {
  local bin=$1 db=$2 log=$3
  shift 3
  local listen=(--listen 127.0.0.1:0)
  [[ " $* " == *" --listen "* ]] && listen=()
  "$bin" serve "${listen[@]}" --db "$db" --quiet "$@" >"$log" 2>&1 &
  server_pid=$!
  for _ in $(seq 300); do
    server_port=$(grep -o 'listening on http://[0-9.]*:[0-9]*' "$log" | head -1 | sed 's/.*://' || true)
    [ -n "$server_port" ] && return 0
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "server did not start:" >&2
  cat "$log" >&2
  return 1
}
