#!/usr/bin/env bash
# Installs the Debian packages the build, the assets and the tests need, when any is missing.
# Needs root or sudo; downloads nothing but Debian packages.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libmpg123-dev libpng-dev libpugixml-dev nlohmann-json3-dev
  libasound2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  librsvg2-bin flite sox libsox-fmt-mp3 lame python3-fonttools
  espeak-ng festival festvox-us-slt-hts pocketsphinx pocketsphinx-en-us python3-numpy
  fonts-crosextra-carlito fonts-comfortaa
  xvfb xauth strace
  imagemagick
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
