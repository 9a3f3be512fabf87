#!/usr/bin/env bash
# What the first textured draw costs with a cold driver, for each draw state: the bare
# window's --textured-quad with one thing changed at a time (see minimal_window.cpp), each
# run with the driver's shader cache in a fresh empty folder. Prints a table of medians:
# the first draw's wall and processor milliseconds (the driver compiles the draw's shader
# variant then), the second draw's, and the whole process from start to exit. One row puts a
# frame made on the processor into the window by a blit instead of drawing it.
#
# With VARIANT_INSTRUCTIONS=1 it counts instead, under callgrind, the user-space instructions
# of one cold run of each variant, less those of the bare window without a draw: the same on
# every run, whatever else loads the machine.
# Usage: bench/render/startup/variants.sh [build folder]
# Settings: VARIANT_RUNS (15 runs per variant), VARIANT_INSTRUCTIONS (0).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../../build}" && pwd)
runs=${VARIANT_RUNS:-15}
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# label|environment|options
variants=(
  "R8, linear, repeat, blend (the floor)||"
  "RGBA8||--rgba"
  "nearest||--nearest"
  "mipmaps, trilinear||--mipmaps"
  "clamp to edge||--clamp"
  "texelFetch, no filtering||--fetch"
  "no texture read||--plain"
  "no blending||--no-blend"
  "separate blend factors||--separate"
  "discard||--discard"
  "colour varying + uniform switch||--app-shader"
  "the app's text state||--clamp --separate --app-shader"
  "the app's text state, nearest||--clamp --separate --app-shader --nearest"
  "the app's text state, texelFetch||--clamp --separate --app-shader --fetch"
  "nearest, clamp, no blending||--nearest --clamp --no-blend"
  "no draw: a frame blitted in from a texture||--copied-frame"
  "floor, LLVM without optimisation|GALLIVM_PERF=nopt|"
  "floor, 128-bit vectors|LP_NATIVE_VECTOR_WIDTH=128|"
  "floor, 4 raster threads|LP_NUM_THREADS=4|"
)

if [ "${VARIANT_INSTRUCTIONS:-0}" = 1 ]; then
  # count NAME [ENVIRONMENT...] -- PROGRAM...: instructions of one cold run into $work/NAME
  count() {
    local name=$1
    shift
    env MESA_SHADER_CACHE_DIR="$work/driver-$name" "$@" 2>&1 >/dev/null |
      sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p' >"$work/$name"
  }
  callgrind=(valgrind --tool=callgrind --smc-check=all --callgrind-out-file=/dev/null)
  count bare "${callgrind[@]}" "$build/bench/render_minimal_window" &
  for i in "${!variants[@]}"; do
    IFS='|' read -r _ environment options <<<"${variants[$i]}"
    # shellcheck disable=SC2086  # the options and the settings are lists of words
    count "v$i" $environment "${callgrind[@]}" "$build/bench/render_minimal_window" --textured-quad $options &
    (((i + 2) % 3)) || wait  # three at a time
  done
  wait
  bare=$(cat "$work/bare")
  printf '%-44s %16s\n' "draw state (one change from the floor)" "instructions"
  for i in "${!variants[@]}"; do
    printf '%-44s %14.1f M\n' "${variants[$i]%%|*}" "$(echo "($(cat "$work/v$i") - $bare) / 1000000" | bc -l)"
  done
  echo "(beyond the bare window's $((bare / 1000000)) M)"
  exit 0
fi

# Rounds of every variant in turn, so that a change in the machine's load falls on all alike.
for _ in $(seq "$runs"); do
  for i in "${!variants[@]}"; do
    IFS='|' read -r _ environment options <<<"${variants[$i]}"
    rm -rf "$work/driver"
    start=$(date +%s%N)
    # shellcheck disable=SC2086  # the options and the settings are lists of words
    line=$(env MESA_SHADER_CACHE_DIR="$work/driver" $environment "$build/bench/render_minimal_window" \
      --textured-quad --report $options 2>/dev/null)
    end=$(date +%s%N)
    echo "$line $(((end - start) / 1000))" >>"$work/rows$i"
  done
done
printf '%-44s %12s %12s %12s %10s\n' "draw state (one change from the floor)" "1st wall" "1st cpu" "2nd wall" "process"
for i in "${!variants[@]}"; do
  python3 - "$work/rows$i" "${variants[$i]%%|*}" <<'PY'
import re, statistics, sys
rows = [list(map(float, re.findall(r"[0-9]+\.[0-9]+|[0-9]+$", l))) for l in open(sys.argv[1]) if l.strip()]
# link, first wall, first cpu, second wall, second cpu, process microseconds
med = [statistics.median(r[i] for r in rows) for i in range(6)]
print(f"{sys.argv[2]:<44} {med[1]:9.1f} ms {med[2]:9.1f} ms {med[3]:9.1f} ms {med[5] / 1000:7.1f} ms")
PY
done
