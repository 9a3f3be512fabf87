#!/usr/bin/env bash
# Screenshots of the cell scene as a learner meets it, for reviewing layouts: the focused
# mitochondrion, nucleus and Golgi with their plates, a module's content, the side menu and
# the login panel, in EN/PT/ES at 1280×720, 1024×768, 720×1280 and 1280×720 touch.
#   tools/shots/cell_views.sh [OUT_DIR]     (default build/shots/cell; needs build/moravel)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-build/shots/cell}
mkdir -p "$out"
app=build/moravel
langs=(en pt es)
for shape in 1280x720 1024x768 720x1280 1280x720-touch; do
  size=${shape%-touch}
  flags=()
  [[ $shape == *-touch ]] && flags=(--touch)
  for l in 0 1 2; do
    tag="$shape-${langs[$l]}"
    script=$(mktemp)
    cat >"$script" <<SCRIPT
set-pref language int $l
restart
wait 2.7
tap MITOCONDRIA
wait 1.6
screenshot $out/$tag-mitochondrion.png
click OpenContent
wait 0.4
screenshot $out/$tag-content.png
restart
wait 2.7
tap NUCLEO
wait 1.6
screenshot $out/$tag-nucleus.png
restart
wait 2.7
tap COMPLEXO_GOLGI
wait 1.6
screenshot $out/$tag-golgi.png
restart
wait 2.7
click OpenMenu
wait 0.4
screenshot $out/$tag-menu.png
click CloseMenu
wait 0.4
click OpenLoginPanel
wait 0.4
screenshot $out/$tag-login.png
SCRIPT
    data=$(mktemp -d)
    "$app" --script "$script" --size "$size" "${flags[@]}" --data-dir "$data" --server http://127.0.0.1:9/ \
      >"$out/$tag.log" 2>&1 || echo "cell_views: $tag failed, see $out/$tag.log" >&2
    rm -rf "$script" "$data"
  done
done
echo "cell_views: screenshots in $out"
