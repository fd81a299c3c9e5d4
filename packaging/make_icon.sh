#!/usr/bin/env bash
# Renders the application icon, icons/scalable/io.morvane.launcher.svg, into
# every hicolor size beside it, as icons/<n>x<n>/io.morvane.launcher.png.
# The SVG is the source: change the picture there, then run this again and
# commit the PNGs. With --check it renders into a temporary folder instead
# and fails when a committed PNG differs from the SVG by a single pixel.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"

ID=io.morvane.launcher
SIZES="16 22 24 32 48 64 128 256 512"
SVG=icons/scalable/$ID.svg

out=icons
check=false
if [ "${1:-}" = --check ]; then
    check=true
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
fi

for n in $SIZES; do
    mkdir -p "$out/${n}x${n}"
    # Rendered at each size rather than scaled down from one picture, so
    # that the small sizes stay sharp.
    rsvg-convert --width "$n" --height "$n" --format png "$SVG" |
        convert png:- -strip -define png:exclude-chunks=date,time -define png:color-type=6 \
                -depth 8 "PNG32:$out/${n}x${n}/$ID.png"
done

$check || exit 0
status=0
for n in $SIZES; do
    png=${n}x${n}/$ID.png
    if [ ! -f "icons/$png" ]; then
        echo "make_icon.sh: icons/$png is missing" >&2
        status=1
        continue
    fi
    # Every byte of every pixel, alpha included, and the size.
    size=$(identify -format '%wx%h' "icons/$png")
    differ=$(cmp -l <(convert "icons/$png" RGBA:-) <(convert "$out/$png" RGBA:-) 2>&1 | wc -l) || true
    if [ "$size" != "${n}x${n}" ] || [ "$differ" != 0 ]; then
        echo "make_icon.sh: icons/$png ($size) differs from $SVG in $differ bytes of pixel data; run make_icon.sh" >&2
        status=1
    fi
done
exit $status
