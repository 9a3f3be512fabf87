#!/usr/bin/env bash
# Renders the SVG sources in content/pictures/src/ to the PNG files the app loads, keeping the
# folder layout (src/icons/x.svg -> icons/x.png). Diagrams render at their own width (at most
# 1024 px, which tools/content/check.py enforces); icons render at 256 px for sharp scaling.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)/content/pictures"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert missing: apt-get install librsvg2-bin" >&2; exit 1; }
count=0
while IFS= read -r -d '' svg; do
  rel="${svg#"$root/src/"}"
  png="$root/${rel%.svg}.png"
  mkdir -p "$(dirname "$png")"
  case "$rel" in
    icons/*) rsvg-convert -w 256 -h 256 "$svg" -o "$png" ;;
    *) rsvg-convert "$svg" -o "$png" ;;
  esac
  count=$((count + 1))
done < <(find "$root/src" -name '*.svg' -print0 | sort -z)
echo "rendered $count pictures into $root"
