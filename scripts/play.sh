#!/usr/bin/env bash
# Installs what the build needs, builds the game and plays it from its first scene.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target pimpo
exec ./build/release/pimpo "$@"
