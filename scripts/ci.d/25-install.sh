#!/usr/bin/env bash
# The installed game runs from anywhere: `cmake --install` to a temporary prefix, run the
# installed binary from another folder and compare its home screen (text included) with the
# build tree's; a lone copy of the binary stops with one line; the .deb holds the game, its
# data, the desktop entry and the icon. Bounded: a few short headless runs and one cpack.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

cmake --install "$build" --prefix "$work/prefix" >/dev/null
shot() { (cd "$work" && timeout 60 "$1" --headless --seconds 2 --data-dir "$work/data-$2" --screenshot "$work/$2.png"); }
shot "$PWD/$build/inkfuse" built
shot "$work/prefix/bin/inkfuse" installed
if ! cmp -s "$work/built.png" "$work/installed.png"; then
  echo "install: the installed game's home screen differs from the build's" >&2
  exit 1
fi
# The home screen has its title: a run without fonts draws a different picture.
mkdir -p "$work/nofonts"
cp -r "$work/prefix/." "$work/nofonts/"
rm -rf "$work/nofonts/share/inkfuse/assets/fonts"/*.ttf
shot "$work/nofonts/bin/inkfuse" nofonts 2>/dev/null || true
if [ -f "$work/nofonts.png" ] && cmp -s "$work/nofonts.png" "$work/installed.png"; then
  echo "install: the home screen shows no text" >&2
  exit 1
fi

mkdir "$work/lone"
cp "$build/inkfuse" "$work/lone/"
set +e
err=$(cd / && timeout 30 "$work/lone/inkfuse" --headless --frames 5 2>&1 >/dev/null)
code=$?
set -e
if [ "$code" -ne 2 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ]; then
  echo "install: a copy without its data should stop with one line and code 2 (got $code: $err)" >&2
  exit 1
fi

if command -v dpkg-shlibdeps >/dev/null && command -v dpkg-deb >/dev/null; then
  (cd "$build" && timeout 120 cpack -G DEB -B "$work/deb" >/dev/null 2>&1)
  deb=$(ls "$work"/deb/*.deb)
  list=$(dpkg-deb -c "$deb")
  for f in ./usr/bin/inkfuse ./usr/share/inkfuse/assets/Stage/stage001.json ./usr/share/applications/inkfuse.desktop \
           ./usr/share/icons/hicolor/256x256/apps/inkfuse.png; do
    grep -q " $f\$" <<<"$list" || { echo "install: $f is missing from the .deb" >&2; exit 1; }
  done
fi
echo "install: ok"
