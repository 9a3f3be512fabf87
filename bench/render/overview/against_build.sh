#!/usr/bin/env bash
# The overview frame of this build against another build of the overview benchmark (for
# example one made from an older commit in a folder of its own), interleaved: each round
# runs the other build's benchmark, then this one's, so both see the same machine load.
# Prints the median of each configuration over the rounds and its ratio to the other build.
# Usage: bench/render/overview/against_build.sh OTHER_BUILD [ROUNDS] [THIS_BUILD]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
other=$(cd "$1" && pwd)
rounds=${2:-8}
this=$(cd "${3:-$here/../../../build}" && pwd)
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for ((r = 0; r < rounds; r++)); do
  (cd "$other" && bench/render_overview_bench --benchmark_min_time=0.5 --benchmark_format=json >"$out/other-$r.json" 2>/dev/null)
  (cd "$this" && bench/render_overview_bench --benchmark_min_time=0.5 --benchmark_format=json >"$out/this-$r.json" 2>/dev/null)
done
python3 - "$out" "$rounds" <<'PY'
import json, statistics, sys
out, rounds = sys.argv[1], int(sys.argv[2])
def runs(side):
    times, calls = {}, {}
    for r in range(rounds):
        for b in json.load(open(f"{out}/{side}-{r}.json"))["benchmarks"]:
            times.setdefault(b["name"], []).append(b["real_time"])
            calls[b["name"]] = int(b.get("meshCalls", 0))
    return {k: (statistics.median(v), calls[k]) for k, v in times.items()}
other, this = runs("other"), runs("this")
base = min(t for t, _ in other.values())
for name, (t, c) in other.items():
    print(f"other {name:<16} {t:7.1f} ms  {c:4d} mesh calls")
for name, (t, c) in this.items():
    print(f"this  {name:<16} {t:7.1f} ms  {c:4d} mesh calls  {t / base:.2f}x the other's")
PY
