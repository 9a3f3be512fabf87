#!/usr/bin/env bash
# Start-up of the desktop app against the least SDL2 + OpenGL program: process start to the
# first shown frame (hyperfine), and the peak resident memory of each (GNU time, median of
# five runs). Offscreen (SDL's EGL driver) where there is no display.
# Usage: bench/render/startup/startup.sh [build folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../../build}" && pwd)
root=$(cd "$here/../../.." && pwd)
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf '{"probeURL": "http://127.0.0.1:9/", "serverURL": "http://127.0.0.1:9/Moravel/webservices/"}' >"$data/settings.json"
app=("$build/moravel" --script "$here/first_frame.scenario" --data-dir "$data/prefs" --settings "$data/settings.json")
minimal=("$build/bench/render_minimal_window")

hyperfine --warmup 3 --runs 30 -N --export-json "$data/times.json" "${app[*]}" "${minimal[*]}" 2>/dev/null | grep -v ALSA

peak() {  # median peak RSS in KiB of five runs
  for _ in 1 2 3 4 5; do /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; done | sort -n | sed -n 3p
}
app_kib=$(peak "${app[@]}")
minimal_kib=$(peak "${minimal[@]}")
content_kib=$(du -sk "$root/content" | cut -f1)
font_kib=$(du -ck /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf | tail -1 | cut -f1)
python3 - "$data/times.json" "$app_kib" "$minimal_kib" "$content_kib" "$font_kib" <<'PY'
import json, sys
times = json.load(open(sys.argv[1]))["results"]
app, minimal = (r["median"] for r in times)
a, m, content, fonts = map(int, sys.argv[2:6])
print(f"first frame: app {app*1000:.1f} ms, minimal {minimal*1000:.1f} ms, ratio {app/minimal:.2f}")
print(f"peak memory: app {a/1024:.1f} MiB, minimal {m/1024:.1f} MiB, ratio {a/m:.2f}; "
      f"content folder {content/1024:.1f} MiB + fonts {fonts/1024:.1f} MiB; "
      f"2 x minimal + content + fonts = {(2*m+content+fonts)/1024:.1f} MiB")
PY
