#!/usr/bin/env bash
# Every benchmark in one go, each figure printed beside its reference measured in the same run:
#   server rows (bench/server/run_wrk.sh)      against nginx serving a static file
#   app start to the first frame               against a bare SDL2 + OpenGL window
#   (bench/render/startup/startup.sh)
#   engine frame cost (render_frame_bench)     against the bare GL loop drawing the same meshes
#   the class-sized load (bench/load)          rates, p99, lost and wrong (no reference)
# Usage: bench/summary.sh [BUILD_DIR]
# Settings: SUMMARY_WRK_SECONDS (5), SUMMARY_WRK_ROUNDS (1), SUMMARY_LEARNERS (1000),
# SUMMARY_SKIP (space-separated parts to leave out: server startup render load).
# A part whose programs are not built is reported as skipped; the rest still run.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
work=$(mktemp -d /tmp/moravel-summary.XXXXXX)
trap 'rm -rf "$work"' EXIT
rows="$work/rows"
: >"$rows"
row() { printf '%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "$5" >>"$rows"; }  # figure value reference value ratio
ratio() { python3 -c "import sys; a, b = float(sys.argv[1]), float(sys.argv[2]); print(f'{a / b:.2f}' if b else '-')" "$1" "$2"; }
skip() { [[ " ${SUMMARY_SKIP:-} " == *" $1 "* ]]; }
log() { echo "summary: $*" >&2; }

if ! skip server; then
  if [ -x "$build/moravel-server" ] && [ -x "$build/bench/server/server_http_layer" ]; then
    log "server rows (wrk)"
    WRK_SECONDS=${SUMMARY_WRK_SECONDS:-5} WRK_ROUNDS=${SUMMARY_WRK_ROUNDS:-1} \
      bash "$root/bench/server/run_wrk.sh" "$build" >"$work/wrk.out" 2>"$work/wrk.err"
    # Table rows: | label | req/s | p50 | p99 | errors | rounds
    nginx=$(awk -F'|' '$2 ~ /nginx/ {gsub(/ /, "", $3); print $3; exit}' "$work/wrk.out")
    while IFS='|' read -r _ label rps p50 p99 _; do
      label=$(echo "$label" | sed 's/ *$//; s/^ *//'); rps=${rps// /}; p50=${p50// /}; p99=${p99// /}
      [[ "$label" == nginx* || -z "$rps" || "$rps" == req/s || "$rps" == -* ]] && continue
      row "$label (req/s; p50 $p50, p99 $p99)" "$rps" "nginx static file" "$nginx" "$(ratio "$rps" "$nginx")"
    done < <(grep '^| ' "$work/wrk.out")
    [ -n "$nginx" ] || { row "server rows" "failed" "-" "-" "-"; cat "$work/wrk.err" >&2; }
  else
    row "server rows" "skipped: moravel-server or bench/server/server_http_layer not built" "-" "-" "-"
  fi
fi

if ! skip startup; then
  if [ -x "$build/moravel" ] && [ -x "$build/bench/render_minimal_window" ]; then
    log "app start-up (hyperfine)"
    bash "$root/bench/render/startup/startup.sh" "$build" >"$work/startup.out" 2>&1
    # "first frame, CASE: app X ms, minimal Y ms, ratio R; minimal with one textured quad Z ms, ...",
    # one line per driver-cache case
    python3 - "$work/startup.out" >>"$rows" <<'PY'
import re, sys
for line in open(sys.argv[1]):
    m = re.match(r"first frame, (.*): app ([0-9.]+) ms, minimal ([0-9.]+) ms.*one textured quad ([0-9.]+) ms", line)
    if m:
        case, app, bare, quad = m.group(1), float(m.group(2)), float(m.group(3)), float(m.group(4))
        print(f"app start to first frame, {case} (ms)\t{app:.1f}\tbare SDL2+GL window\t{bare:.1f}\t{app / bare:.2f}")
        print(f"  the floor: bare window + one textured quad, {case} (ms)\t{quad:.1f}\tbare SDL2+GL window\t"
              f"{bare:.1f}\t{quad / bare:.2f}")
PY
    read -r appm minm < <(sed -n 's/^peak memory: app \([0-9.]*\) MiB, minimal \([0-9.]*\) MiB.*/\1 \2/p' "$work/startup.out")
    if [ -n "${appm:-}" ]; then
      row "app peak memory at first frame (MiB)" "$appm" "bare SDL2+GL window" "$minm" "$(ratio "$appm" "$minm")"
    else
      row "app start-up" "failed" "-" "-" "-"; cat "$work/startup.out" >&2
    fi
  else
    row "app start-up" "skipped: moravel or bench/render_minimal_window not built" "-" "-" "-"
  fi
fi

if ! skip render; then
  if [ -x "$build/bench/render_frame_bench" ]; then
    log "frame cost (Google Benchmark)"
    [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen
    "$build/bench/render_frame_bench" --benchmark_min_time=1 --benchmark_format=json >"$work/frame.json" 2>"$work/frame.err"
    python3 - "$work/frame.json" >>"$rows" <<'PY'
import json, sys
try:
    runs = {b["name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]}
except Exception as e:
    print(f"engine frame cost\tfailed ({e})\t-\t-\t-"); sys.exit()
for name, t in runs.items():
    if name.startswith("Engine/"):
        n = name.split("/")[1]
        bare = runs.get(f"Bare/{n}")
        print(f"engine frame, {n} meshes (ms)\t{t:.3f}\tbare GL loop, {n} meshes\t{bare:.3f}\t{t / bare:.2f}" if bare else
              f"engine frame, {n} meshes (ms)\t{t:.3f}\t-\t-\t-")
PY
  else
    row "engine frame cost" "skipped: bench/render_frame_bench not built" "-" "-" "-"
  fi
fi

if ! skip load; then
  if [ -x "$build/moravel-load" ]; then
    learners=${SUMMARY_LEARNERS:-1000}
    log "class load, $learners learners through nginx on three processes (PostgreSQL)"
    KILL_AFTER=never bash "$root/bench/load/run_load.sh" "$build" "$learners" --modules 2 --think 0.05 --connections 64 \
      >"$work/load.out" 2>&1
    all=$(awk '$1 == "all" {print $3, $4, $5}' "$work/load.out")
    verdict=$(grep -E '^[0-9]+ of [0-9]+ learners' "$work/load.out" | sed 's/.*; //')
    if [ -n "$all" ]; then
      read -r rate p50 p99 <<<"$all"
      row "class load, $learners learners, all scripts (req/s; p50 $p50 ms, p99 $p99 ms; $verdict)" "$rate" "-" "-" "-"
    else
      row "class load" "failed" "-" "-" "-"; tail -20 "$work/load.out" >&2
    fi
  else
    row "class load" "skipped: moravel-load not built" "-" "-" "-"
  fi
fi

echo
echo "bench/summary.sh, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$rows" <<'PY'
import sys
rows = [line.rstrip("\n").split("\t") for line in open(sys.argv[1]) if line.strip()]
head = ["figure", "value", "reference (same run)", "reference value", "ratio"]
widths = [max(len(r[i]) for r in rows + [head]) for i in range(5)]
fmt = lambda r: "| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |"
print(fmt(head))
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print(fmt(r))
PY
