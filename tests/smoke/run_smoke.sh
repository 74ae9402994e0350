#!/usr/bin/env bash
# The window smoke test: starts the game in a window under Xvfb, plays a scripted few seconds of a
# level, takes a screenshot and checks that it is neither blank nor one colour; then plays a new
# player's way through the menus, the shop and a won level, and a player's rewarded videos, checking
# each screen they save; and the level on a phone-shaped screen.
# Usage: run_smoke.sh FORESTHUNT FH_IMAGE_CHECK
set -euo pipefail
bin=$(realpath "$1")
check=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$out"
xvfb-run -a -s "-screen 0 1280x720x24" \
  "$bin" --data-dir "$out/data" --script "$here/play_level.script" --screenshot "$out/at_quit.png"
"$check" "$out/smoke.png"
"$check" "$out/trail_camera.png"
"$check" "$out/at_quit.png"
# A new player's way from the privacy notice through the shop and a won level to the next one.
xvfb-run -a -s "-screen 0 1280x720x24" \
  "$bin" --data-dir "$out/new-player" --script "$here/new_player_path.script"
for shot in "$out"/path_*.png; do "$check" "$shot"; done
# Resized to 1x1 and to 8000x8000 and back, the menu and a level keep running and drawing.
xvfb-run -a -s "-screen 0 1280x720x24" \
  "$bin" --show-fps --data-dir "$out/resize" --script "$here/resize_extremes.script"
"$check" "$out/resize_menu.png"
"$check" "$out/resize_level.png"
# Rewards a player earns from rewarded videos: free cash that buys a gun, and a continue after a death,
# each video counting down before it pays and offers its close; the waterfall overlay; the level grid
# without the medium banner.
xvfb-run -a -s "-screen 0 1280x720x24" \
  "$bin" --data-dir "$out/rewarded" --script "$here/rewarded_path.script"
for shot in "$out"/rewarded_path_*.png; do "$check" "$shot"; done
# A landscape phone's screen with a notch and a home bar: the right thumb's buttons and the pause are
# pressed where they are drawn.
xvfb-run -a -s "-screen 0 844x390x24" \
  "$bin" --data-dir "$out/phone" --script "$here/phone_layout.script"
"$check" "$out/phone_layout.png"
# Escape, Resume and mouse look working again, a press dragged off a button, and one-frame clicks
# firing, all with real X input events.
bash "$here/run_real_input.sh" "$bin" "$here/escape_resume_look.script" "$out/real-input"
for shot in "$out"/real-input/*.png; do "$check" "$shot"; done
echo "smoke: passed"
