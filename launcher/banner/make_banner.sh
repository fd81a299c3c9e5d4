#!/usr/bin/env bash
# Draws the launcher's 400x111 RGBA title banner, splash.png, beside this
# script. Needs ImageMagick and the URW base fonts (fonts-urw-base35).
# The result is checked in; run this again only to change the picture.
set -euo pipefail
cd "$(dirname "$0")"

W=400
H=111
TITLE_FONT=/usr/share/fonts/opentype/urw-base35/P052-Bold.otf
out=${1:-splash.png}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Night sky: dark blue above, nearly black below, lit behind the title.
convert -size ${W}x${H} gradient:'#1a2944'-'#05080e' "$tmp/sky.png"
convert -size 440x170 radial-gradient:'#41628f'-'#05080e00' \
        -channel A -evaluate multiply 0.55 +channel "$tmp/glow.png"
convert "$tmp/sky.png" \( "$tmp/glow.png" \) -geometry -20-38 -compose Screen -composite \
        "$tmp/bg.png"

# A few fixed stars, brighter ones larger.
stars=""
for s in 14,12 37,15 61,9 88,17 121,6 146,13 178,16 231,8 262,15 289,11 \
         318,17 344,7 371,12 392,34 8,41 12,66 386,58 392,8 206,4 103,18; do
    stars+="point $s "
done
convert "$tmp/bg.png" -fill 'rgba(220,230,255,0.55)' -draw "$stars" \
        -fill 'rgba(235,240,255,0.8)' \
        -draw 'circle 61,9 61.9,9 circle 262,15 262.9,15 circle 392,34 392.8,34' \
        "$tmp/bg.png"

# Two ranges of hills along the bottom, the nearer one darker.
convert "$tmp/bg.png" \
        -fill 'rgba(40,60,95,0.45)' \
        -draw 'polygon 0,92 30,84 62,88 96,76 130,85 168,80 204,88 240,74 276,83 312,78 350,86 378,80 400,84 400,111 0,111' \
        -fill 'rgba(6,9,16,0.92)' \
        -draw 'polygon 0,100 26,95 58,99 92,91 126,97 160,94 198,99 236,90 272,97 306,93 342,99 372,94 400,97 400,111 0,111' \
        "$tmp/bg.png"

# Darker towards the sides, so the eye rests on the middle.
convert -size 560x${H} radial-gradient:'#00000000'-'#000000' \
        -channel A -evaluate multiply 0.75 +channel -gravity center -crop ${W}x${H}+0+0 +repage \
        "$tmp/vignette.png"
convert "$tmp/bg.png" "$tmp/vignette.png" -compose Over -composite "$tmp/bg.png"

# The title: warm metal gradient over the letters, a soft shadow below them
# and a faint cool halo around them.
convert -size ${W}x${H} xc:none -font "$TITLE_FONT" -pointsize 54 -kerning 7 \
        -fill white -gravity center -annotate +0-8 'MORVANE' "$tmp/mask.png"
convert -size ${W}x${H} -define gradient:vector=0,30,0,68 gradient:'#fbf3df'-'#b48c4f' -alpha set \
        "$tmp/mask.png" -compose DstIn -composite "$tmp/title.png"
convert "$tmp/mask.png" -channel RGB -evaluate set 0 +channel \
        -channel A -blur 0x3 -evaluate multiply 0.9 +channel "$tmp/shadow.png"
convert "$tmp/mask.png" -channel RGB -fill '#7fa6e0' -colorize 100 +channel \
        -channel A -blur 0x9 -evaluate multiply 0.35 +channel "$tmp/halo.png"

# A short rule under the title, fading towards its ends, with a diamond.
convert -size 1x78 gradient:'#d9bd86'-'#d9bd8600' -rotate 90 "$tmp/ruleL.png"
convert -size 1x78 gradient:'#d9bd86'-'#d9bd8600' -rotate -90 "$tmp/ruleR.png"
convert -size ${W}x${H} xc:none \
        "$tmp/ruleL.png" -geometry +118+82 -composite \
        "$tmp/ruleR.png" -geometry +204+82 -composite \
        -fill '#e2c893' -stroke none -draw 'polygon 200,79 203.5,82.5 200,86 196.5,82.5' \
        "$tmp/rule.png"

convert "$tmp/bg.png" \
        "$tmp/halo.png" -compose Screen -composite \
        "$tmp/shadow.png" -geometry +0+2 -compose Over -composite \
        "$tmp/title.png" -geometry +0+0 -compose Over -composite \
        "$tmp/rule.png" -compose Over -composite \
        "$tmp/art.png"

# Rounded, anti-aliased corners and a faint inner edge.
convert -size ${W}x${H} xc:none -fill white \
        -draw "roundrectangle 0,0 $((W-1)),$((H-1)) 12,12" "$tmp/corners.png"
convert "$tmp/art.png" \
        -fill none -stroke 'rgba(255,255,255,0.14)' -strokewidth 1 \
        -draw "roundrectangle 0.5,0.5 $((W-1)).5,$((H-1)).5 12,12" \
        "$tmp/corners.png" -compose DstIn -composite \
        -strip -define png:exclude-chunks=date,time -define png:color-type=6 \
        -depth 8 "PNG32:$out"
