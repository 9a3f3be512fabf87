#!/usr/bin/env bash
# Builds the app for the browser into build-web/: moravel.js, moravel.wasm, moravel.data
# (the content and fonts) and index.html. Installs emscripten first (scripts/deps.sh --web).
# Usage: scripts/build-web.sh [Release|RelWithDebInfo]   (BUILD_DIR=DIR builds elsewhere, JOBS=N)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --web
type=${1:-Release}
out=${BUILD_DIR:-build-web}
# Debian's node modules are not on emscripten's own module path.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# The header-only libraries emscripten's system root lacks, seen through one folder.
include=$out/include
mkdir -p "$include/GL" "$out/fonts"
for lib in stb KHR glm nlohmann; do ln -sfn "/usr/include/$lib" "$include/$lib"; done
ln -sf /usr/include/GL/glcorearb.h "$include/GL/glcorearb.h"
cp -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$out/fonts/"
emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE="$type" \
  -DMORAVEL_WEB_INCLUDE="$(realpath "$include")" -DMORAVEL_WEB_FONTS="$(realpath "$out")/fonts" >/dev/null
cmake --build "$out" -j"${JOBS:-8}" --target moravel
cp -f web/index.html "$out/index.html"
# The course server sends these gzip copies to browsers that take them.
for f in moravel.js moravel.wasm moravel.data; do gzip -9 -k -f "$out/$f"; done
ls -l "$out"/index.html "$out"/moravel.{js,wasm,data}{,.gz}
