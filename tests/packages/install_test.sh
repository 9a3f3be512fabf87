#!/usr/bin/env bash
# Builds both Debian packages, unpacks them into a clean root, checks their files and
# maintainer scripts, then starts the installed server from the systemd unit's ExecStart
# line (paths moved into the root) and signs up and logs in over 127.0.0.1.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/debs" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
app_deb=$(ls "$work"/debs/moravel_*.deb)
server_deb=$(ls "$work"/debs/moravel-server_*.deb)
root=$work/root
mkdir -p "$root"
for deb in "$app_deb" "$server_deb"; do
  echo "== $(basename "$deb")"
  dpkg-deb --field "$deb" Package Version Depends
  dpkg-deb --contents "$deb" | awk '{print $1, $6}' | sed 's|^|  |'
  dpkg-deb -x "$deb" "$root"
done

# The files each package must hold.
need() { [ -e "$root$1" ] || fail "missing $1"; }
for f in /usr/bin/moravel /usr/share/moravel/content/settings.json /usr/share/applications/moravel.desktop \
         /usr/share/icons/hicolor/256x256/apps/moravel.png \
         /usr/bin/moravel-server /usr/lib/systemd/system/moravel-server.service /etc/moravel/server.conf \
         /usr/lib/systemd/system/moravel-server@.service /usr/lib/systemd/system/moravel-servers.target \
         /usr/share/doc/moravel-server/examples/nginx/moravel.conf \
         /usr/share/moravel-server/static/videos; do
  need "$f"
done
for lang in EN PT ES; do need "/usr/share/moravel-server/static/TCLE/TCLE_Moravel_$lang.pdf"; done
[ -n "$(find "$root/usr/share/moravel/content/banks" -type f)" ] || fail "no question banks in the content"
grep -q '^Exec=moravel$' "$root/usr/share/applications/moravel.desktop" || fail "desktop entry"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$root/usr/share/applications/moravel.desktop"; fi
[ "$(stat -c %a "$root/etc/moravel/server.conf")" = 640 ] || fail "server.conf must not be world-readable"

# Maintainer scripts: the system user and its data folder; server.conf kept as a conffile.
dpkg-deb -e "$server_deb" "$work/control"
grep -q 'useradd --system' "$work/control/postinst" || fail "postinst creates no system user"
grep -q '/var/lib/moravel' "$work/control/postinst" || fail "postinst makes no data folder"
grep -qx '/etc/moravel/server.conf' "$work/control/conffiles" || fail "server.conf is no conffile"
for s in postinst prerm postrm; do sh -n "$work/control/$s" || fail "$s does not parse"; done
# postinst run with the system commands it calls replaced by ones that only log their
# arguments: on a first install it creates the user, then the data folders for it.
stubs=$work/stubs
mkdir -p "$stubs"
for c in getent useradd install chgrp systemctl; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n[ "%s" != getent ]\n' "$c" "$work/calls" "$c" >"$stubs/$c"
  chmod +x "$stubs/$c"
done
PATH=$stubs:/usr/bin:/bin sh "$work/control/postinst" configure || fail "postinst configure failed"
grep -qx 'useradd --system --user-group --home-dir /var/lib/moravel --no-create-home --shell /usr/sbin/nologin --comment Moravel course server moravel' "$work/calls" \
  || { cat "$work/calls"; fail "postinst did not create the moravel user"; }
grep -qx 'install -d -o moravel -g moravel -m 0750 /var/lib/moravel /var/lib/moravel/outbox' "$work/calls" \
  || { cat "$work/calls"; fail "postinst did not make the data folders"; }
# With the user already there, nothing is created again.
: >"$work/calls"
printf '#!/bin/sh\necho "getent $*" >>"%s"\n' "$work/calls" >"$stubs/getent"
PATH=$stubs:/usr/bin:/bin sh "$work/control/postinst" configure || fail "postinst on an upgrade failed"
! grep -q '^useradd' "$work/calls" || fail "postinst made the user twice"
unit=$root/usr/lib/systemd/system/moravel-server.service
grep -qx 'User=moravel' "$unit" || fail "the unit does not run as moravel"
grep -qx 'EnvironmentFile=/etc/moravel/server.conf' "$unit" || fail "the unit does not read server.conf"

# The installed binaries run and say what they are.
"$root/usr/bin/moravel" --version | grep -q '^moravel [0-9]' || fail "moravel --version"
"$root/usr/bin/moravel-server" --version | grep -q '^moravel-server [0-9]' || fail "moravel-server --version"

# The installed app reads the installed content (a changed label shows), not the build's.
sed -i 's/"loading": "Carregando"/"loading": "Instalado"/' "$root"/usr/share/moravel/content/text/pt/*.json
printf '{"serverURL": "http://127.0.0.1:9/Moravel/webservices/", "probeURL": "http://127.0.0.1:9/"}' >"$work/settings.json"
printf 'set-pref language int 1\nrestart\nexpect loadingTxt Instalado\n' >"$work/installed.scenario"
"$root/usr/bin/moravel" --headless --script "$work/installed.scenario" --data-dir "$work/prefs" \
  --settings "$work/settings.json" || fail "the installed app does not read the installed content"

# The unit's command line with server.conf's values, a free port, and the paths in the root.
set -a
# shellcheck disable=SC1091
. "$root/etc/moravel/server.conf"
set +a
MORAVEL_LISTEN=127.0.0.1:0
MORAVEL_DB=sqlite:/var/lib/moravel/moravel.sqlite
exec_start=$(sed -n 's/^ExecStart=//p' "$unit")
command=$(MORAVEL_LISTEN=$MORAVEL_LISTEN MORAVEL_DB=$MORAVEL_DB MORAVEL_OPTIONS="--argon2-memory-mib 19 $MORAVEL_OPTIONS" \
  envsubst '${MORAVEL_LISTEN} ${MORAVEL_DB} $MORAVEL_OPTIONS' <<<"$exec_start")
command=${command//\/usr\//$root/usr/}
command=${command//\/var\/lib\/moravel/$root/var/lib/moravel}
mkdir -p "$root/var/lib/moravel"   # systemd's StateDirectory= makes it on a real system
echo "== starting: $command"
: >"$work/server.log"   # there before the server opens it, so the first read cannot race it
# shellcheck disable=SC2086
$command 2>"$work/server.log" &
server_pid=$!
port=
for _ in $(seq 100); do
  port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/server.log")
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.log"; fail "the server stopped"; }
  sleep 0.1
done
[ -n "$port" ] || { cat "$work/server.log"; fail "the server did not start"; }
base=http://127.0.0.1:$port/Moravel/webservices
post() { curl -sS --max-time 20 -c "$work/cookies" -b "$work/cookies" --data "$2" "$base/$1"; }
signup=$(post cadastrarUsuario.php 'nome=Ana+Lima&email=ana%40school.test&senha=abc12345&type=3')
[ "$(printf '%s' "$signup" | sed 's/^\xEF\xBB\xBF//')" = 1 ] || fail "sign-up replied '$signup'"
login=$(post checarLogin_v3.php 'email=ana%40school.test&senha=abc12345')
echo "login reply: $login"
[[ "$login" =~ ^[0-9]+#3###Ana\ Lima$ ]] || fail "login replied '$login'"
wrong=$(post checarLogin_v3.php 'email=ana%40school.test&senha=wrong-pass')
[ "$wrong" = 0 ] || fail "a wrong password replied '$wrong'"
[ -s "$root/var/lib/moravel/moravel.sqlite" ] || fail "no database in /var/lib/moravel"
pdf=$(curl -sS --max-time 20 -o /dev/null -w '%{http_code}' "$base/TCLE/TCLE_Moravel_PT.pdf")
[ "$pdf" = 200 ] || fail "the consent PDF answered $pdf"
echo "PASS: both packages install into a clean root; the unit's server answers a login"
