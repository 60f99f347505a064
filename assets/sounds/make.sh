#!/usr/bin/env bash
# Makes the client's sounds into the folder given as $1: the 75 spoken ball calls (espeak-ng,
# trimmed and normalised with sox), the jingles, the chat notification and the background music
# (synthesized with sox). Nothing is downloaded. README.md beside this script lists the files.
set -euo pipefail
out="${1:?usage: make.sh OUTPUT_FOLDER}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Every clip: 22050 Hz, mono, 16-bit PCM.
format=(-r 22050 -c 1 -b 16)

column_letter() {
  local n=$1
  if ((n <= 15)); then echo B
  elif ((n <= 30)); then echo I
  elif ((n <= 45)); then echo N
  elif ((n <= 60)); then echo G
  else echo O
  fi
}

# Spoken calls: "B 5" is read as the letter and the number ("bee five").
for n in $(seq 1 75); do
  name="$(printf 'call_%02d.wav' "$n")"
  espeak-ng -v en-us -s 150 -w "$work/raw.wav" "$(column_letter "$n") $n"
  # Trim silence at both ends, then normalise to -1 dBFS.
  sox "$work/raw.wav" "${format[@]}" "$out/$name" \
    silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse norm -1
done

# note NAME SECONDS PITCH...: a plucked note (or chord) with a short fade.
note() {
  local file=$1 seconds=$2
  shift 2
  local voices=()
  for pitch in "$@"; do voices+=(pluck "$pitch"); done
  sox -n "${format[@]}" "$file" synth "$seconds" "${voices[@]}" fade 0 "$seconds" 0.05
}
# jingle NAME SECONDS PITCH...: the notes one after another, normalised.
jingle() {
  local file=$1 seconds=$2
  shift 2
  local parts=() i=0
  for pitch in "$@"; do
    note "$work/n$i.wav" "$seconds" "$pitch"
    parts+=("$work/n$i.wav")
    i=$((i + 1))
  done
  sox "${parts[@]}" "$out/$file" norm -3
  rm -f "${parts[@]}"
}

jingle jingle_0.wav 0.12 E5 A5                 # in-game toast
jingle jingle_1.wav 0.16 C5 E5 G5 C6 E6 G6     # win
jingle jingle_2.wav 0.28 G4 E4 C4 A3           # loss
jingle jingle_3.wav 0.08 B5 E6                 # coins
jingle jingle_4.wav 0.14 G5 G5 G5 C6           # bingo claimed

# Chat notification: a soft two-tone ping.
sox -n "${format[@]}" "$work/p1.wav" synth 0.09 sine 880 fade 0 0.09 0.04
sox -n "${format[@]}" "$work/p2.wav" synth 0.14 sine 1320 fade 0 0.14 0.08
sox "$work/p1.wav" "$work/p2.wav" "$out/chat_notification.wav" norm -6

# Background music: four soft chords, eight seconds, that loop without a click.
chords=("C3 E3 G3" "A2 C3 E3" "F2 A2 C3" "G2 B2 D3")
parts=()
for i in "${!chords[@]}"; do
  read -r -a pitches <<<"${chords[$i]}"
  voices=()
  for pitch in "${pitches[@]}"; do voices+=(sine "$pitch"); done
  sox -n "${format[@]}" "$work/c$i.wav" synth 2 "${voices[@]}" fade t 0.3 2 0.3
  parts+=("$work/c$i.wav")
done
sox "${parts[@]}" "$out/bg_music.wav" norm -12
