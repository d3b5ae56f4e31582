#!/usr/bin/env bash
# Installs the Debian packages the game, the baker and the tests need.
# Idempotent and quiet when everything is already present.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libepoxy-dev libglm-dev libsdl2-image-dev
  libsdl2-ttf-dev libfontconfig-dev fonts-ipaexfont-gothic
  libtinygltf-dev nlohmann-json3-dev
  libopenal-dev libsndfile1-dev libvorbis-dev libogg-dev libfftw3-dev
  libphysfs-dev libzip-dev
  libcairo2-dev libpango1.0-dev libjpeg-dev fonts-urw-base35 fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri
  # The sanitizer and fuzzing build: clang, its sanitizer and libFuzzer runtimes, the symbolizer.
  clang libclang-rt-14-dev llvm
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! apt-get install -y -qq --no-install-recommends "${missing[@]}" >/tmp/velmortane-apt.log 2>&1; then
  apt-get update -qq >>/tmp/velmortane-apt.log 2>&1
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >>/tmp/velmortane-apt.log 2>&1 || {
    echo "apt-get install failed; see /tmp/velmortane-apt.log" >&2
    tail -n 20 /tmp/velmortane-apt.log >&2
    exit 1
  }
fi
