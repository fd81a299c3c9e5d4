#!/usr/bin/env bash
# Draws the application icon in the title banner's look (night sky, hills,
# warm metal lettering) and writes it in each hicolor size beside this
# script, as icons/<n>x<n>/io.morvane.launcher.png. Needs ImageMagick and
# the URW base fonts (fonts-urw-base35). The results are checked in; run
# this again only to change the picture.
set -euo pipefail
cd "$(dirname "$0")"

ID=io.morvane.launcher
SIZES="32 48 64 128 256 512"
TITLE_FONT=/usr/share/fonts/opentype/urw-base35/P052-Bold.otf
S=1024     # drawn large once, then scaled down for every size
R=180      # corner radius of the tile
M=40       # transparent margin around the tile, as theme icons have

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

T=$((S - 2 * M))

# Sky, lit from above the letter.
convert -size ${T}x${T} gradient:'#1d2e4c'-'#05080e' "$tmp/sky.png"
convert -size 1100x900 radial-gradient:'#4a6fa0'-'#05080e00' \
        -channel A -evaluate multiply 0.6 +channel "$tmp/glow.png"
convert "$tmp/sky.png" "$tmp/glow.png" -geometry -84-260 -compose Screen -composite \
        "$tmp/bg.png"

# Stars, fewer and larger than the banner's so they survive scaling.
convert "$tmp/bg.png" -fill 'rgba(225,232,255,0.75)' \
        -draw 'circle 120,110 124,110 circle 250,70 253,70 circle 700,90 704,90
               circle 830,150 833,150 circle 80,330 83,330 circle 880,360 884,360
               circle 470,60 472,60 circle 610,160 612,160' \
        -fill 'rgba(240,244,255,0.95)' \
        -draw 'circle 180,200 187,200 circle 790,250 797,250' \
        "$tmp/bg.png"

# Two ranges of hills, the nearer one darker.
convert "$tmp/bg.png" \
        -fill 'rgba(40,60,95,0.55)' \
        -draw 'polygon 0,760 110,700 230,735 360,660 480,720 610,690 740,735 850,680 944,710 944,944 0,944' \
        -fill 'rgba(6,9,16,0.95)' \
        -draw 'polygon 0,830 100,800 220,825 340,780 470,815 600,795 720,825 840,790 944,810 944,944 0,944' \
        "$tmp/bg.png"

# The letter: metal gradient, soft shadow, cool halo.
convert -size ${T}x${T} xc:none -font "$TITLE_FONT" -pointsize 620 \
        -fill white -gravity center -annotate +0-40 'M' "$tmp/mask.png"
convert -size ${T}x${T} -define gradient:vector=0,230,0,640 gradient:'#fbf3df'-'#b48c4f' -alpha set \
        "$tmp/mask.png" -compose DstIn -composite "$tmp/letter.png"
convert "$tmp/mask.png" -channel RGB -evaluate set 0 +channel \
        -channel A -blur 0x14 -evaluate multiply 0.9 +channel "$tmp/shadow.png"
convert "$tmp/mask.png" -channel RGB -fill '#7fa6e0' -colorize 100 +channel \
        -channel A -blur 0x40 -evaluate multiply 0.45 +channel "$tmp/halo.png"

# The banner's rule with its diamond, under the letter.
convert -size 14x300 gradient:'#d9bd86'-'#d9bd8600' -rotate 90 "$tmp/ruleL.png"
convert -size 14x300 gradient:'#d9bd86'-'#d9bd8600' -rotate -90 "$tmp/ruleR.png"
convert -size ${T}x${T} xc:none \
        "$tmp/ruleL.png" -geometry +152+718 -composite \
        "$tmp/ruleR.png" -geometry +492+718 -composite \
        -fill '#e2c893' -draw 'polygon 472,693 504,725 472,757 440,725' \
        "$tmp/rule.png"

convert "$tmp/bg.png" \
        "$tmp/halo.png" -compose Screen -composite \
        "$tmp/shadow.png" -geometry +0+12 -compose Over -composite \
        "$tmp/letter.png" -geometry +0+0 -compose Over -composite \
        "$tmp/rule.png" -compose Over -composite \
        "$tmp/art.png"

# Rounded tile with a faint light edge, on a transparent square.
convert -size ${T}x${T} xc:none -fill white \
        -draw "roundrectangle 0,0 $((T - 1)),$((T - 1)) $R,$R" "$tmp/tile.png"
convert "$tmp/art.png" \
        -fill none -stroke 'rgba(255,255,255,0.18)' -strokewidth 6 \
        -draw "roundrectangle 3,3 $((T - 4)),$((T - 4)) $((R - 3)),$((R - 3))" \
        "$tmp/tile.png" -compose DstIn -composite \
        -compose Over -background none -gravity center -extent ${S}x${S} "$tmp/icon.png"

for n in $SIZES; do
    mkdir -p "icons/${n}x${n}"
    convert "$tmp/icon.png" -filter Lanczos -resize ${n}x${n} \
            -strip -define png:exclude-chunks=date,time -define png:color-type=6 \
            -depth 8 "PNG32:icons/${n}x${n}/$ID.png"
done
