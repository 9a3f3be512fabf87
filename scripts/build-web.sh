#!/usr/bin/env bash
# Builds the app for the browser into build-web/: moravel.js, moravel.wasm, moravel.data
# (the content and fonts) and index.html. Installs emscripten first (scripts/deps.sh --web).
# Usage: scripts/build-web.sh [Release|RelWithDebInfo]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --web
type=${1:-Release}
# Debian's node modules are not on emscripten's own module path.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# The header-only libraries emscripten's system root lacks, seen through one folder.
include=build-web/include
mkdir -p "$include/GL" build-web/fonts
for lib in stb KHR glm nlohmann; do ln -sfn "/usr/include/$lib" "$include/$lib"; done
ln -sf /usr/include/GL/glcorearb.h "$include/GL/glcorearb.h"
cp -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf build-web/fonts/
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE="$type" \
  -DMORAVEL_WEB_INCLUDE="$PWD/$include" -DMORAVEL_WEB_FONTS="$PWD/build-web/fonts" >/dev/null
cmake --build build-web -j"${JOBS:-8}" --target moravel
cp -f web/index.html build-web/index.html
# The course server sends these gzip copies to browsers that take them.
for f in moravel.js moravel.wasm moravel.data; do gzip -9 -k -f "build-web/$f"; done
ls -l build-web/index.html build-web/moravel.{js,wasm,data}{,.gz}
