#!/usr/bin/env bash
# Makes the tutorial clip into the folder given as $1: "tutorial.webm", four slides of how to play
# (12 s, 640x360 at 5 frames a second, VP8 with a quiet Vorbis tune), drawn with ImageMagick,
# its sound synthesized with sox and encoded with GStreamer. The local server names it as the
# tutorial with the setting "tutorial_url": "tutorial/tutorial.webm". Nothing is downloaded.
set -euo pipefail
out="${1:?usage: make.sh OUTPUT_FOLDER}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
font_dir="${LOTTAMO_FONT_DIR:-/usr/share/fonts/truetype/dejavu}"
bold="$font_dir/DejaVuSans-Bold.ttf"
regular="$font_dir/DejaVuSans.ttf"

slides=(
  "HOW TO PLAY|Pick a game in the lobby"
  "BUY YOUR TICKETS|Up to four, before the game starts"
  "DAUB THE CALLS|Tap each called number on your tickets"
  "SHOUT BINGO!|When your daubs cover the pattern"
)
per_slide=15  # 3 s at 5 frames a second
n=0
for i in "${!slides[@]}"; do
  title="${slides[$i]%%|*}" line="${slides[$i]#*|}"
  # White words on a dark ground only (4.5:1 or better); a ball marks the step.
  convert -size 640x360 gradient:'#311b92-#0a0a2e' \
    -fill '#ffc107' -stroke '#c68a00' -strokewidth 3 -draw 'circle 90,90 90,50' \
    -fill '#1a1f4d' -stroke none -font "$bold" -pointsize 40 -gravity northwest \
    -annotate +72+64 "$((i + 1))" \
    -fill white -font "$bold" -pointsize 44 -gravity center -annotate +0-10 "$title" \
    -font "$regular" -pointsize 24 -annotate +0+50 "$line" "$work/slide.png"
  for _ in $(seq 1 $per_slide); do
    cp "$work/slide.png" "$(printf '%s/f%03d.png' "$work" "$n")"
    n=$((n + 1))
  done
done
seconds=$((n / 5))
sox -n -r 44100 -c 2 -b 16 "$work/tune.wav" synth "$seconds" pluck C4 pluck E4 tremolo 2 30 \
  fade 0 "$seconds" 1 norm -12
gst-launch-1.0 -q \
  webmmux name=mux ! filesink location="$out/tutorial.webm" \
  multifilesrc location="$work/f%03d.png" index=0 stop-index=$((n - 1)) caps='image/png,framerate=5/1' \
  ! pngdec ! videoconvert ! vp8enc deadline=1 target-bitrate=300000 keyframe-max-dist=15 ! queue ! mux. \
  filesrc location="$work/tune.wav" ! wavparse ! audioconvert ! audioresample ! vorbisenc ! queue ! mux.
