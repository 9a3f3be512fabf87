#!/usr/bin/env bash
# The desktop app asks Mesa's software rasteriser for quick shader compiles (no LLVM
# optimisation passes) to shorten its first frame; the frames must not change for it. Draws
# the intro's first frame and a frame of the cell scene (lit meshes, the edge pass, panels)
# at 1280x720 and 720x1280, once with the driver's full optimisation (GALLIVM_PERF set empty,
# which the app leaves alone) and once as the app chooses, each with empty driver and
# program caches, and compares the PNGs byte for byte. Usage: quick_compiles_same_frames.sh MORAVEL
set -euo pipefail
moravel=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '{"serverURL": "http://127.0.0.1:9/Moravel/webservices/", "probeURL": "http://127.0.0.1:9/"}' >"$work/settings.json"
status=0
for size in 1280x720 720x1280; do
  for mode in full quick; do
    out="$work/$mode-$size"
    mkdir -p "$out"
    printf 'frames 1\nscreenshot %s/intro.png\nload 1\nframes 30\nscreenshot %s/cell.png\n' "$out" "$out" >"$out/shots.scenario"
    settings=(-u GALLIVM_PERF)
    [ "$mode" = full ] && settings=(GALLIVM_PERF=)
    env "${settings[@]}" MESA_SHADER_CACHE_DIR="$out/driver" XDG_CACHE_HOME="$out/cache" "$moravel" --size "$size" \
      --script "$out/shots.scenario" --data-dir "$out/prefs" --settings "$work/settings.json" >"$out/log" 2>&1 ||
      { cat "$out/log"; exit 1; }
  done
  for shot in intro cell; do
    if ! cmp -s "$work/full-$size/$shot.png" "$work/quick-$size/$shot.png"; then
      echo "the $shot frame at $size differs with quick shader compiles"
      status=1
    fi
  done
done
[ "$status" = 0 ] && echo "intro and cell frames the same at 1280x720 and 720x1280"
exit "$status"
