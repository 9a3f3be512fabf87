#!/usr/bin/env bash
# Installs the Debian packages Moravel needs to build, run and test. Idempotent and quick
# when everything is already there. --web adds what the web build needs.
set -euo pipefail

packages=(
  # toolchain and test tools
  build-essential cmake pkg-config git ca-certificates python3 curl
  libgtest-dev libgmock-dev libbenchmark-dev hyperfine
  clang-14 libclang-rt-14-dev  # fuzz targets (libFuzzer) and the sanitizer runtime
  # engine layer
  libcurl4-openssl-dev libssl-dev nlohmann-json3-dev libglm-dev
  # io tests: locale sources (a decimal-comma locale is compiled for the number tests)
  locales
  # desktop backend
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libgl-dev libegl-dev
  libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core
  # course server
  libsqlite3-dev libpq-dev libsodium-dev libargon2-dev libcpp-httplib-dev libboost-dev libboost-system-dev
  postgresql wrk nginx-light
  poppler-utils  # checks the consent-term PDFs (pdftotext, pdfinfo)
  # browser tests of the professor area
  chromium chromium-driver nodejs
  librsvg2-bin  # course content pictures: SVG sources to PNG (tools/content/render_pictures.sh)
  ffmpeg  # the missions' videos (tools/videos/make_videos.py)
  # course shell tests: seed the course server's SQLite file and sign learners up
  sqlite3
  # Debian packages (scripts/package.sh): shared-library dependencies, the install test's
  # reading of the unit's command line
  dpkg-dev gettext-base
)
# The web build (scripts/build-web.sh) adds its compiler and header-only libraries; CI does
# not build it, so the default list stays without them.
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten libstb-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
if ((${#missing[@]})); then
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# npm ships with some Node.js builds and is a separate Debian package in others.
if ! command -v npm >/dev/null; then
  $SUDO apt-get install -y -qq --no-install-recommends npm
fi
