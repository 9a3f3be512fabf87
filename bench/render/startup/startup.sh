#!/usr/bin/env bash
# Start-up of the desktop app against the least SDL2 + OpenGL program: process start to the
# first shown frame (hyperfine), and the peak resident memory of each (GNU time, median of
# five runs). Offscreen (SDL's EGL driver) where there is no display.
#
# Three cases, each timing the app and the bare window alike:
#   warm driver   the GL driver's shader cache and the app's program cache kept from the
#                 warm-up runs: a start like every later one on the same machine;
#   cold driver   the driver's shader cache in a fresh empty folder before every run (the
#                 first start after installing or updating the app or the driver), the
#                 app's program cache warm;
#   cold both     the app's program cache emptied before every run too (the very first
#                 start).
# Both caches live in folders of this run, never in the user's own. Each case also times the
# bare window drawing one textured quad: what a first frame of text costs at the least. Each
# line ends with the processor time (user + system) of the same runs.
# Usage: bench/render/startup/startup.sh [build folder]
# Settings: STARTUP_RUNS (30 runs of each program per case).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../../build}" && pwd)
root=$(cd "$here/../../.." && pwd)
runs=${STARTUP_RUNS:-30}
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf '{"probeURL": "http://127.0.0.1:9/", "serverURL": "http://127.0.0.1:9/Moravel/webservices/"}' >"$data/settings.json"
app=("$build/moravel" --script "$here/first_frame.scenario" --data-dir "$data/prefs" --settings "$data/settings.json")
minimal=("$build/bench/render_minimal_window")
# The floor under a first frame of text: the bare window drawing one textured quad.
quad=("$build/bench/render_minimal_window" --textured-quad)

# The driver's shader cache: Mesa's, and NVIDIA's where that is the driver. The app keeps
# its program cache below XDG_CACHE_HOME.
driver_cache() { export MESA_SHADER_CACHE_DIR="$1" __GL_SHADER_DISK_CACHE_PATH="$1"; }

# time CASE PREPARE: medians of the app and the bare window, in seconds, into $data/CASE.json
time_case() {
  local prepare=(--warmup 3)
  [ -n "$2" ] && prepare=(--prepare "$2")
  hyperfine "${prepare[@]}" --runs "$runs" -N --export-json "$data/$1.json" "${app[*]}" "${minimal[*]}" "${quad[*]}" \
    2>/dev/null |
    grep -v ALSA
}

echo "== warm driver"
driver_cache "$data/driver-warm"
export XDG_CACHE_HOME="$data/cache-warm"
time_case warm ""
echo "== cold driver, program cache warm"
driver_cache "$data/driver-cold"
time_case cold "rm -rf $data/driver-cold"
echo "== cold driver, program cache cold"
export XDG_CACHE_HOME="$data/cache-cold"
time_case coldboth "rm -rf $data/driver-cold $data/cache-cold"

driver_cache "$data/driver-warm"
export XDG_CACHE_HOME="$data/cache-warm"
peak() {  # median peak RSS in KiB of five runs
  for _ in 1 2 3 4 5; do /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; done | sort -n | sed -n 3p
}
app_kib=$(peak "${app[@]}")
minimal_kib=$(peak "${minimal[@]}")
content_kib=$(du -sk "$root/content" | cut -f1)
font_kib=$(du -ck /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf | tail -1 | cut -f1)
python3 - "$data" "$app_kib" "$minimal_kib" "$content_kib" "$font_kib" <<'PY'
import json, sys
folder = sys.argv[1]
for case, label in (("warm", "warm driver"), ("cold", "cold driver, program cache warm"),
                    ("coldboth", "cold driver, program cache cold")):
    results = json.load(open(f"{folder}/{case}.json"))["results"]
    app, minimal, quad = (r["median"] for r in results)
    # Processor time swings less than the clock on a machine others are loading.
    cpu_app, cpu_minimal, cpu_quad = (r["user"] + r["system"] for r in results)
    print(f"first frame, {label}: app {app*1000:.1f} ms, minimal {minimal*1000:.1f} ms, ratio {app/minimal:.2f}; "
          f"minimal with one textured quad {quad*1000:.1f} ms, ratio {quad/minimal:.2f}; "
          f"processor time (means): app {cpu_app*1000:.1f} ms, minimal {cpu_minimal*1000:.1f} ms, "
          f"ratio {cpu_app/cpu_minimal:.2f}, the bare window with its quad {cpu_quad*1000:.1f} ms")
a, m, content, fonts = map(int, sys.argv[2:6])
print(f"peak memory: app {a/1024:.1f} MiB, minimal {m/1024:.1f} MiB, ratio {a/m:.2f}; "
      f"content folder {content/1024:.1f} MiB + fonts {fonts/1024:.1f} MiB; "
      f"2 x minimal + content + fonts = {(2*m+content+fonts)/1024:.1f} MiB")
PY
