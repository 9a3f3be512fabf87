#!/usr/bin/env bash
# Runs CMD with a private PostgreSQL: initdb in a temporary folder, a free port on
# 127.0.0.1, one database, MORAVEL_TEST_PG exported as its libpq connection string (and
# MORAVEL_TEST_PG_SOCKET as the same through its Unix socket). The
# server is stopped and the folder removed on every exit path.
#   scripts/with-postgres.sh CMD [ARGS...]
# MORAVEL_PG_MAX_CONNECTIONS (400): the server's connection limit.
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 CMD [ARGS...]" >&2
  exit 2
fi

pg_bin=""
for d in /usr/lib/postgresql/*/bin; do
  [ -x "$d/initdb" ] && pg_bin="$d"
done
if [ -z "$pg_bin" ]; then
  echo "with-postgres: PostgreSQL server binaries not found (apt-get install postgresql)" >&2
  exit 1
fi

dir=$(mktemp -d /tmp/moravel-pg.XXXXXX)
chmod 755 "$dir"
# initdb and postgres refuse to run as root: as root they run as the postgres user.
as_pg=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres: "$dir"
  as_pg=(runuser -u postgres --)
fi

cleanup() {
  local rc=$?
  trap '' INT TERM  # a second signal must not cut the clean-up short
  if [ -f "$dir/data/postmaster.pid" ]; then
    "${as_pg[@]}" "$pg_bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  exit $rc
}
trap cleanup EXIT
trap 'exit 130' INT TERM

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
"${as_pg[@]}" "$pg_bin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --no-locale >"$dir/initdb.log" 2>&1 || {
  cat "$dir/initdb.log" >&2
  exit 1
}
"${as_pg[@]}" "$pg_bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
  -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c max_connections=${MORAVEL_PG_MAX_CONNECTIONS:-400} -c fsync=on" start >/dev/null || {
  cat "$dir/server.log" >&2
  exit 1
}
"${as_pg[@]}" "$pg_bin/createdb" -h 127.0.0.1 -p "$port" -U postgres moravel_test

export MORAVEL_TEST_PG="host=127.0.0.1 port=$port dbname=moravel_test user=postgres"
# The same database through its Unix socket (a server on the same machine).
export MORAVEL_TEST_PG_SOCKET="host=$dir port=$port dbname=moravel_test user=postgres"
"$@"
