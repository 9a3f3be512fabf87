# Sourced by the browser tests and the web benchmark.
#   find_chromium       sets chromium_bin (MORAVEL_CHROMIUM, else Debian's chromium); 1 when none
#   install_playwright  installs playwright-core beside the browser scripts once
find_chromium() {
  chromium_bin=${MORAVEL_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
  [ -n "$chromium_bin" ]
}

install_playwright() {
  local dir
  dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  [ -d "$dir/node_modules/playwright-core" ] || (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
}
