#!/usr/bin/env bash
# Screenshots of the cell scene as a learner meets it, for reviewing layouts: the focused
# mitochondrion, nucleus and Golgi with their plates, a module's content, the side menu and
# the login panel, in EN/PT/ES at 1280×720, 1024×768, 720×1280 and 1280×720 touch.
#   tools/shots/cell_views.sh [OUT_DIR]     (default build/shots/cell; needs build/moravel)
# TEXT_SCALE=200 takes them at that text size (--text-scale); SHAPES="720x1280" limits the
# screen shapes.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-build/shots/cell}
mkdir -p "$out"
app=build/moravel
langs=(en pt es)
for shape in ${SHAPES:-1280x720 1024x768 720x1280 1280x720-touch}; do
  size=${shape%-touch}
  flags=()
  [[ $shape == *-touch ]] && flags=(--touch)
  [[ -n ${TEXT_SCALE:-} ]] && flags+=(--text-scale "$TEXT_SCALE")
  for l in 0 1 2; do
    tag="$shape-${langs[$l]}${TEXT_SCALE:+-text$TEXT_SCALE}"
    script=$(mktemp)
    # Each view starts from a fresh cell scene, so no earlier focus or panel is in the way.
    {
      echo "set-pref language int $l"
      for view in "tap MITOCONDRIA:mitochondrion" "tap NUCLEO:nucleus" "tap COMPLEXO_GOLGI:golgi" \
                  "click OpenMenu:menu" "click OpenLoginPanel:login"; do
        printf 'restart\nwait 2.7\n%s\nwait 1.6\nscreenshot %s\n' "${view%%:*}" "$out/$tag-${view#*:}.png"
        if [[ $view == *mitochondrion ]]; then
          printf 'click OpenContent\nwait 0.4\nscreenshot %s\n' "$out/$tag-content.png"
        fi
      done
    } >"$script"
    data=$(mktemp -d)
    "$app" --script "$script" --size "$size" "${flags[@]}" --data-dir "$data" --server http://127.0.0.1:9/ \
      >"$out/$tag.log" 2>&1 || echo "cell_views: $tag failed, see $out/$tag.log" >&2
    rm -rf "$script" "$data"
  done
done
echo "cell_views: screenshots in $out"
