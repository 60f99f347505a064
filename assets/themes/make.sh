#!/usr/bin/env bash
# Builds the theme packages the local server serves into the folder given as $1, from the
# pictures and sounds made beside it (assets/generated/pictures, .../sounds; scripts/make-assets
# runs this after them): "themeid.classic.zip", which looks like the built-in art, and
# "themeid.xmas.zip", the seasonal one, recoloured in holly reds and greens with snow. Each holds
# one folder "ThemeData" with the marker "theme.lottamo", a marker named as its id, every picture
# of the package layout and its music "GameBg.wav". Nothing is downloaded.
set -euo pipefail
out="${1:?usage: make.sh OUTPUT_FOLDER}"
generated="$(cd "$(dirname "$out")" && pwd)"
pictures="$generated/pictures"
sounds="$generated/sounds"
[[ -f "$pictures/bg_lobby.png" ]] || { echo "themes: run the pictures script first" >&2; exit 1; }
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
font_dir="${LOTTAMO_FONT_DIR:-/usr/share/fonts/truetype/dejavu}"
bold="$font_dir/DejaVuSans-Bold.ttf"

# File of the package <- picture it is made from (the place each one skins is the client's).
sources=(
  "splashBg.png=bg_lobby" "splashTitle.png=logo" "MainBg.jpg=bg_lobby"
  "G_ bingoball_window.png=panel" "G__previous_calls_window.png=board" "G_playr_count_btn.png=button_blue"
  "G_ticket_window.png=bg_game" "G_HomeBtn.png=button_orange" "G_chat_btn.png=chat_icon"
  "ClassicGame_window.png=panel" "realGameBg.png=panel" "RecentWinnersBorder.png=panel"
  "GameTileInactive.png=tile_classic" "RealWinnerBoarder.png=panel" "clock.png=loader" "trophy.png=trophy"
  "GameLobbyTopBar.png=BAR" "CalssicGameWinnersTitleBg.png=button_blue" "realPrizeWinnersTitleBg.png=button_orange"
  "TopperBorder.png=panel" "CommenWindow.png=panel" "ticketPurchaseTopBanner.png=logo"
  "TicketPurchasedSeal.png=star" "CommenBtn.png=button" "MenuButtons.png=button_blue" "ClaimBand.png=button"
  "GtitleBg.png=button_blue" "Gtitle.png=logo" "ScratchCard.png=card"
)

# The lobby's top bar has no picture of its own in the built-in art: a dark band.
bar() { # colour output
  convert -size 1280x72 "gradient:$1-#0b0920" "$2"
}

# pack ID FOLDER: zips FOLDER/ThemeData as $out/ID.zip, entries in a fixed order.
pack() {
  local id="$1" folder="$2"
  (cd "$folder" && find ThemeData -print | LC_ALL=C sort | zip -q -X -@ "$out/$id.zip")
}

# classic: the built-in look, packaged.
classic="$work/classic/ThemeData"
mkdir -p "$classic"
for pair in "${sources[@]}"; do
  file="${pair%%=*}" from="${pair#*=}"
  if [[ "$from" == BAR ]]; then bar '#2a1f66' "$classic/$file"; continue; fi
  convert "$pictures/$from.png" -strip "$classic/$file"
done
cp "$sounds/bg_music.wav" "$classic/GameBg.wav" 2>/dev/null ||
  sox -n -r 22050 -c 1 -b 16 "$classic/GameBg.wav" synth 8 pluck C4 pluck E4 fade 0 8 0.5
: > "$classic/theme.lottamo"
: > "$classic/themeid.classic"
pack themeid.classic "$work/classic"

# xmas: the same pictures turned to holly red and pine green, backgrounds darkened enough for
# white words and dusted with snow; a sleigh-bell tune.
xmas="$work/xmas/ThemeData"
mkdir -p "$xmas"
snow() { # input output: scatters snowflakes over a background
  local w h draw=""
  w="$(identify -format '%w' "$1")" h="$(identify -format '%h' "$1")"
  for i in $(seq 1 90); do
    local x=$(((i * 7919) % w)) y=$(((i * 104729) % h)) r=$((2 + i % 4))
    draw+="circle $x,$y $((x + r)),$y "
  done
  convert "$1" -fill '#ffffffb0' -stroke none -draw "$draw" "$2"
}
for pair in "${sources[@]}"; do
  file="${pair%%=*}" from="${pair#*=}"
  case "$from" in
    BAR) bar '#7a0f1c' "$xmas/$file" ;;
    bg_lobby | bg_game)
      convert "$pictures/$from.png" -modulate 45,110,17 "$work/bg.png"
      snow "$work/bg.png" "$xmas/$file" ;;
    tile_classic) convert "$pictures/$from.png" -modulate 50,100,178 -strip "$xmas/$file" ;;
    logo) convert "$pictures/$from.png" -modulate 100,120,150 -strip "$xmas/$file" ;;
    *) convert "$pictures/$from.png" -modulate 90,100,150 -strip "$xmas/$file" ;;
  esac
done
sox -n -r 22050 -c 1 -b 16 "$work/bells.wav" synth 0.25 pluck E5 pluck E6 fade 0 0.25 0.1
sox "$work/bells.wav" "$work/bells.wav" "$work/bells.wav" "$work/bells.wav" "$work/bar.wav"
sox "$work/bar.wav" "$work/bar.wav" "$xmas/GameBg.wav" norm -6
: > "$xmas/theme.lottamo"
: > "$xmas/themeid.xmas"
pack themeid.xmas "$work/xmas"
# The seasonal decoration the client shows over its lobby with this theme lives in its own art.
