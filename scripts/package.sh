#!/usr/bin/env bash
# Builds the app and the server and makes their Debian packages in build/packages/:
# moravel_VERSION_ARCH.deb and moravel-server_VERSION_ARCH.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh moravel moravel-server moravel_server_documents
(cd build && cpack -G DEB -B "$PWD/packages" >/dev/null)
ls -1 build/packages/*.deb
