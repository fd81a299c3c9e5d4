#!/usr/bin/env bash
# Draws the launcher's 400x111 RGBA title banner, splash.png, beside this
# script, and with --scale 2 the same picture drawn at 800x222 for HiDPI
# screens, splash2x.png. Needs ImageMagick and the URW base fonts
# (fonts-urw-base35). The results are checked in; run this again only to
# change the picture.
#
#   make_banner.sh [OUT]              splash.png (or OUT)
#   make_banner.sh --scale 2 [OUT]    splash2x.png (or OUT)
set -euo pipefail
cd "$(dirname "$0")"

S=1
if [ "${1:-}" = --scale ]; then
    S=$2
    shift 2
fi
W=$((400 * S))
H=$((111 * S))
TITLE_FONT=/usr/share/fonts/opentype/urw-base35/P052-Bold.otf
if [ "$S" -eq 1 ]; then
    out=${1:-splash.png}
else
    out=${1:-splash${S}x.png}
fi

# Every length below is given for the 400x111 picture: s multiplies each
# number in its argument by the scale, so the larger picture is drawn, not
# enlarged. At scale 1 the text passes unchanged.
s() {
    if [ "$S" -eq 1 ]; then
        printf '%s' "$1"
    else
        printf '%s' "$1" | perl -pe "s/(\d+(?:\.\d+)?)/\$1 * $S/ge"
    fi
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Night sky: dark blue above, nearly black below, lit behind the title.
convert -size ${W}x${H} gradient:'#1a2944'-'#05080e' "$tmp/sky.png"
convert -size $(s 440x170) radial-gradient:'#41628f'-'#05080e00' \
        -channel A -evaluate multiply 0.55 +channel "$tmp/glow.png"
convert "$tmp/sky.png" \( "$tmp/glow.png" \) -geometry $(s -20-38) -compose Screen -composite \
        "$tmp/bg.png"

# A few fixed stars, brighter ones larger.
stars=""
for star in 14,12 37,15 61,9 88,17 121,6 146,13 178,16 231,8 262,15 289,11 \
         318,17 344,7 371,12 392,34 8,41 12,66 386,58 392,8 206,4 103,18; do
    if [ "$S" -eq 1 ]; then
        stars+="point $star "
    else
        # A star stays one picture pixel: a square of S x S.
        stars+="rectangle $(s "$star") $(s "$star" | perl -pe "s/(\\d+)/\$1 + $S - 1/ge") "
    fi
done
convert "$tmp/bg.png" -fill 'rgba(220,230,255,0.55)' -draw "$stars" \
        -fill 'rgba(235,240,255,0.8)' \
        -draw "$(s 'circle 61,9 61.9,9 circle 262,15 262.9,15 circle 392,34 392.8,34')" \
        "$tmp/bg.png"

# Two ranges of hills along the bottom, the nearer one darker.
convert "$tmp/bg.png" \
        -fill 'rgba(40,60,95,0.45)' \
        -draw "$(s 'polygon 0,92 30,84 62,88 96,76 130,85 168,80 204,88 240,74 276,83 312,78 350,86 378,80 400,84 400,111 0,111')" \
        -fill 'rgba(6,9,16,0.92)' \
        -draw "$(s 'polygon 0,100 26,95 58,99 92,91 126,97 160,94 198,99 236,90 272,97 306,93 342,99 372,94 400,97 400,111 0,111')" \
        "$tmp/bg.png"

# Darker towards the sides, so the eye rests on the middle.
convert -size $(s 560)x${H} radial-gradient:'#00000000'-'#000000' \
        -channel A -evaluate multiply 0.75 +channel -gravity center -crop ${W}x${H}+0+0 +repage \
        "$tmp/vignette.png"
convert "$tmp/bg.png" "$tmp/vignette.png" -compose Over -composite "$tmp/bg.png"

# The title: warm metal gradient over the letters, a soft shadow below them
# and a faint cool halo around them.
convert -size ${W}x${H} xc:none -font "$TITLE_FONT" -pointsize $(s 54) -kerning $(s 7) \
        -fill white -gravity center -annotate $(s +0-8) 'MORVANE' "$tmp/mask.png"
convert -size ${W}x${H} -define gradient:vector=$(s 0,30,0,68) gradient:'#fbf3df'-'#b48c4f' -alpha set \
        "$tmp/mask.png" -compose DstIn -composite "$tmp/title.png"
convert "$tmp/mask.png" -channel RGB -evaluate set 0 +channel \
        -channel A -blur $(s 0x3) -evaluate multiply 0.9 +channel "$tmp/shadow.png"
convert "$tmp/mask.png" -channel RGB -fill '#7fa6e0' -colorize 100 +channel \
        -channel A -blur $(s 0x9) -evaluate multiply 0.35 +channel "$tmp/halo.png"

# A short rule under the title, fading towards its ends, with a diamond.
convert -size $(s 1x78) gradient:'#d9bd86'-'#d9bd8600' -rotate 90 "$tmp/ruleL.png"
convert -size $(s 1x78) gradient:'#d9bd86'-'#d9bd8600' -rotate -90 "$tmp/ruleR.png"
convert -size ${W}x${H} xc:none \
        "$tmp/ruleL.png" -geometry $(s +118+82) -composite \
        "$tmp/ruleR.png" -geometry $(s +204+82) -composite \
        -fill '#e2c893' -stroke none -draw "$(s 'polygon 200,79 203.5,82.5 200,86 196.5,82.5')" \
        "$tmp/rule.png"

convert "$tmp/bg.png" \
        "$tmp/halo.png" -compose Screen -composite \
        "$tmp/shadow.png" -geometry $(s +0+2) -compose Over -composite \
        "$tmp/title.png" -geometry +0+0 -compose Over -composite \
        "$tmp/rule.png" -compose Over -composite \
        "$tmp/art.png"

# Rounded, anti-aliased corners and a faint inner edge.
convert -size ${W}x${H} xc:none -fill white \
        -draw "roundrectangle 0,0 $((W-1)),$((H-1)) $(s 12,12)" "$tmp/corners.png"
convert "$tmp/art.png" \
        -fill none -stroke 'rgba(255,255,255,0.14)' -strokewidth "$S" \
        -draw "$(s "roundrectangle 0.5,0.5 399.5,110.5 12,12")" \
        "$tmp/corners.png" -compose DstIn -composite \
        -strip -define png:exclude-chunks=date,time -define png:color-type=6 \
        -depth 8 "PNG32:$out"
