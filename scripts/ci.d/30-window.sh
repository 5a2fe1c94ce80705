#!/usr/bin/env bash
# The real game window under a virtual X display, driven by a scripted mouse: from home, Play
# opens stage 1, the first line of its shipped solution is drawn, and the clear panel comes up
# (tools/window/drive.py). At 540x960, at a tall phone's 1080x2340 and in a landscape
# 1280x720 window, whose screenshot must show the backdrop beside a centred game column.
# Bounded: three runs of 14 s of game time each, every step under a timeout.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=$PWD/build/release/inkfuse

missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v xdotool >/dev/null || missing+=(xdotool)
command -v import >/dev/null || missing+=(imagemagick)
if [ ${#missing[@]} -gt 0 ]; then
  echo "window: installing ${missing[*]}"
  ${SUDO:-$([ "$(id -u)" -eq 0 ] || echo sudo)} apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

work=$(mktemp -d)
xpid=
cleanup() { [ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }
dark() { read -r r g b <<<"$(pixel "$@")"; [ "$r" -lt 80 ] && [ "$g" -lt 90 ] && [ "$b" -lt 110 ]; }

display=91
for size in 540x960 1080x2340 1280x720; do
  w=${size%x*} h=${size#*x}
  Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 50); do DISPLAY=":$display" xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  mkdir -p "$work/$size"
  DISPLAY=":$display" timeout 120 python3 tools/window/drive.py "$bin" "$size" "$work/$size" 2>/dev/null
  shot="$work/$size/window.png"
  if [ "$w" -gt "$h" ]; then
    # Landscape: the sides are the backdrop, the middle is the game.
    dark "$shot" 10 $((h / 2)) && dark "$shot" $((w - 10)) $((h / 2)) ||
      { echo "window $size: no backdrop beside the game column" >&2; exit 1; }
    ! dark "$shot" $((w / 2)) $((h / 2)) || { echo "window $size: the middle is not the game" >&2; exit 1; }
  else
    ! dark "$shot" 10 $((h / 2)) || { echo "window $size: a portrait window shows bars" >&2; exit 1; }
  fi
  kill "$xpid"; wait "$xpid" 2>/dev/null || true; xpid=
  display=$((display + 1))
done
# Without --size the window opens at the largest 9:16 size that fits the display.
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do DISPLAY=":$display" xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=":$display" timeout 30 "$bin" --data-dir "$work/fit" --seconds 3 >/dev/null 2>&1 &
game=$!
win=$(DISPLAY=":$display" timeout 20 xdotool search --sync --name '^Inkfuse$' | head -1)
geometry=$(DISPLAY=":$display" xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
wait "$game" || true
if [ "$geometry" != "558x993" ]; then
  echo "window: on a 1920x1080 display the window opened at $geometry, not 558x993" >&2
  exit 1
fi
echo "window: ok"
