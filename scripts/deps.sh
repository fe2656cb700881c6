#!/usr/bin/env bash
# Installs the Debian packages the build needs (as root), or names the command to run.
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config git libsqlite3-dev nlohmann-json3-dev libgtest-dev libgmock-dev
  libbenchmark-dev libxml2-dev libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libsdl2-mixer-dev fonts-dejavu-core xvfb xauth libxtst-dev)
# Not needed to build or play: espeak-ng speaks the menu's voice lines for tools/make_voices.py,
# whose WAV output is committed (apt-get install espeak-ng to re-make them).
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
