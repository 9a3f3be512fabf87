#!/usr/bin/env bash
# Installs what Moravel needs, builds it, starts the course server on the embedded default
# (SQLite in the data folder, 127.0.0.1:8750) and runs the app. Without a display the app
# runs on the demo script and writes its output and screenshots to out/demo/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh moravel moravel-server

# The missions' videos, rendered from the app's own scenes once (tools/videos/make_videos.py).
if { [ ! -f build/server-static/videos/Mission2_Replication.mp4 ] || [ ! -f build/server-static/videos/Tutorial2.mp4 ]; } && command -v ffmpeg >/dev/null; then
  echo "making the missions' videos into build/server-static/videos/ (once)"
  SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" python3 tools/videos/make_videos.py build/moravel build/server-static/videos \
    >/dev/null || echo "the videos could not be made; the missions' video buttons will find nothing"
fi

data="${MORAVEL_DATA:-$HOME/.local/share/moravel}"
mkdir -p "$data" out/demo
port=8750
server_log="$data/server.log"

if [ -x build/moravel-server ]; then
  # The browser build, when scripts/build-web.sh has made it, is served beside the scripts.
  web=()
  [ -f build-web/moravel.wasm ] && web=(--web build-web)
  build/moravel-server serve --listen "127.0.0.1:$port" --db "sqlite:$data/course.sqlite" \
    --static build/server-static --content content "${web[@]}" >"$server_log" 2>&1 &
  server=$!
  trap 'kill $server 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    curl -fsS "http://127.0.0.1:$port/Moravel/webservices/getRanking.php" >/dev/null 2>&1 && break
    sleep 0.1
  done
  echo "course server on http://127.0.0.1:$port/Moravel/webservices/ (log: $server_log)"
  ((${#web[@]})) && echo "the app in a browser: http://127.0.0.1:$port/Moravel/app/"
fi

server_url="http://127.0.0.1:$port/Moravel/webservices/"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  build/moravel --server "$server_url" --data-dir "$data" "$@"
else
  demo_data=$(mktemp -d)
  echo "no display: running the demo script scripts/demo.scenario"
  if SDL_VIDEODRIVER=offscreen build/moravel --script scripts/demo.scenario --server "$server_url" \
       --data-dir "$demo_data" >out/demo/output.txt 2>out/demo/errors.txt; then
    echo "demo finished: output in out/demo/output.txt, screenshots in out/demo/"
  else
    build/moravel --headless --script scripts/demo.scenario --server "$server_url" \
      --data-dir "$demo_data" >out/demo/output.txt 2>out/demo/errors.txt || true
    echo "demo ran headless (no screenshots): output in out/demo/output.txt, messages in out/demo/errors.txt"
  fi
  rm -rf "$demo_data"
fi
