#!/usr/bin/env bash
# Installs what the fuzz targets need beyond the build (as root), or names the command to run:
# Debian's clang 14 and its runtime libraries (libFuzzer, the sanitizers).
set -euo pipefail
PACKAGES=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ! command -v clang++ >/dev/null && [ ${#missing[@]} -eq 0 ]; then missing+=(clang); fi
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}" clang
else
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]} clang" >&2
  exit 1
fi
