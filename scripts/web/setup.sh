#!/usr/bin/env bash
# Installs what the browser build and its tests need, when any is missing: Debian's
# emscripten and chromium, the tools to unpack Debian source packages, and a deb-src line
# beside the machine's own Debian sources (the web build compiles SDL and its helpers from
# Debian's sources). Needs root or sudo; downloads nothing but Debian packages.
set -euo pipefail

packages=(emscripten chromium dpkg-dev nodejs npm)

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm may come with a node that is not Debian's; then it is already there.
if command -v npm >/dev/null && command -v node >/dev/null; then
  missing=("${missing[@]/npm/}")
  missing=("${missing[@]/nodejs/}")
fi

# The source lines: the same archives and suites as the binary ones, as deb-src.
src_list=/etc/apt/sources.list.d/quazzimo-deb-src.sources
need_update=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${sudo_cmd[@]}" tee "$src_list" >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/quazzimo-deb-src.list >/dev/null
  fi
  need_update=1
fi

read -r -a missing <<<"${missing[*]}"
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  "${sudo_cmd[@]}" apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
