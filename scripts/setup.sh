#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing the game
# needs, and any further packages named as arguments (scripts/web.sh names the
# browser build's). Idempotent: installs only what is missing, and fetches the
# package lists first only when it has something to install.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libglm-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libvorbis-dev
  libbullet-dev
  libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0 mesa-utils-bin
  fonts-comfortaa fonts-wqy-microhei python3-fonttools
  xvfb xauth
  "$@"
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
