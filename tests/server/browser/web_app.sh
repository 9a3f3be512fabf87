#!/usr/bin/env bash
# Browser test of the app's web build: a real course server on a fresh SQLite file serves
# build-web/ at /Moravel/app/, two learners sign up over HTTP, and web_app.mjs drives Debian's
# Chromium through the page as each of them. Screenshots go to MORAVEL_SCREENSHOT_DIR.
#   web_app.sh PATH/TO/moravel-server PATH/TO/build-web
set -euo pipefail
server_bin=$(realpath "$1")
web_dir=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../support/start_server.sh"
source "$here/browser_env.sh"

find_chromium || { echo "SKIPPED: no chromium on PATH (set MORAVEL_CHROMIUM)"; exit 77; }
if [ ! -f "$web_dir/moravel.wasm" ]; then
  echo "SKIPPED: no web build in $web_dir (bash scripts/build-web.sh)"
  exit 77
fi
install_playwright
make_work_dir moravel-web

start_server "$server_bin" "$work/server.log" --db "sqlite:$work/course.sqlite" --web "$web_dir" \
  --argon2-memory-mib 19 --quiet || exit 1

base="http://127.0.0.1:$port/Moravel/webservices/"
for who in "Ana ana@school.test ana-pass-1" "Bia bia@school.test bia-pass-1"; do
  set -- $who
  reply=$(curl -s --data "nome=$1&email=$2&senha=$3&type=3" "${base}cadastrarUsuario.php")
  reply=${reply#$'\xEF\xBB\xBF'}
  case $reply in 0 | email | "") echo "sign-up of $2 refused: $reply"; exit 1 ;; esac
done

export MORAVEL_CHROMIUM="$chromium_bin"
export APP_URL="http://127.0.0.1:$port/Moravel/app/" BASE_URL="$base"
export SCREENSHOT_DIR="${MORAVEL_SCREENSHOT_DIR:-$work}"
mkdir -p "$SCREENSHOT_DIR"
node "$here/web_app.mjs"
