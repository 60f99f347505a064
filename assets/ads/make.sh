#!/usr/bin/env bash
# Makes the local server's house adverts into the folder given as $1: the banner (728x90), the
# interstitial (1280x720), three posters for the lobby's slider (800x300) and the rewarded clip
# "reward.webm" (6 s, 480x270 at 15 frames a second, VP8 with a Vorbis tune), whose frames are
# drawn here with ImageMagick and whose sound is synthesized with sox, then encoded with
# GStreamer. Nothing is downloaded.
set -euo pipefail
out="${1:?usage: make.sh OUTPUT_FOLDER}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
font_dir="${LOTTAMO_FONT_DIR:-/usr/share/fonts/truetype/dejavu}"
bold="$font_dir/DejaVuSans-Bold.ttf"

# Dark grounds only: every word on these is white (4.5:1 or better).
convert -size 728x90 gradient:'#0d47a1-#1a237e' -fill '#ffc107' -draw 'circle 45,45 45,12' \
  -font "$bold" -fill white -pointsize 26 -gravity west -annotate +88+0 'LOTTAMO GOLD PASS' \
  -pointsize 18 -gravity east -annotate +20+0 'Double coins all weekend' -strip "$out/banner.png"

convert -size 1280x720 gradient:'#4a148c-#0d1b4d' -fill '#ffc10740' -draw 'circle 1050,160 1050,20' \
  -draw 'circle 180,600 180,480' -font "$bold" -fill white -gravity center -pointsize 84 \
  -annotate +0-90 'MEGA BINGO NIGHT' -pointsize 40 -annotate +0+20 'Every Friday at 20:00' \
  -pointsize 30 -fill '#ffe082' -annotate +0+110 'Real prizes every hour' -strip "$out/interstitial.png"

poster() { # n top bottom title line
  convert -size 800x300 gradient:"$2-$3" -fill '#ffffff26' -draw 'circle 700,60 700,0' \
    -font "$bold" -fill white -gravity center -pointsize 56 -annotate +0-40 "$4" \
    -pointsize 28 -annotate +0+45 "$5" -strip "$out/poster-$1.png"
}
poster 1 '#b71c1c' '#4a0000' 'JACKPOT HOUR' 'Four tickets, one huge prize'
poster 2 '#1b5e20' '#002a0a' 'INVITE A FRIEND' 'Both of you get 500 coins'
poster 3 '#0d47a1' '#001a40' 'DAILY GIFT' 'Come back tomorrow for more'

# The rewarded clip: a ball rolling across a night sky while a counter runs down.
frames=90
for i in $(seq 0 $((frames - 1))); do
  x=$((40 + i * 4)) left=$(((frames - i + 14) / 15))
  convert -size 480x270 gradient:'#311b92-#0a0a2e' \
    -fill '#ffc107' -stroke '#c68a00' -strokewidth 3 -draw "circle $x,150 $((x + 34)),150" \
    -fill white -stroke none -font "$bold" -pointsize 30 -gravity north -annotate +0+18 'WATCH AND WIN' \
    -pointsize 22 -gravity south -annotate +0+16 "100 COINS IN $left" \
    "$(printf '%s/f%03d.png' "$work" "$i")"
done
sox -n -r 44100 -c 2 -b 16 "$work/tune.wav" synth 6 pluck C4 pluck G4 tremolo 3 40 fade 0 6 0.5 norm -6
gst-launch-1.0 -q \
  webmmux name=mux ! filesink location="$out/reward.webm" \
  multifilesrc location="$work/f%03d.png" index=0 stop-index=$((frames - 1)) caps='image/png,framerate=15/1' \
  ! pngdec ! videoconvert ! vp8enc deadline=1 target-bitrate=600000 keyframe-max-dist=30 ! queue ! mux. \
  filesrc location="$work/tune.wav" ! wavparse ! audioconvert ! audioresample ! vorbisenc ! queue ! mux.
