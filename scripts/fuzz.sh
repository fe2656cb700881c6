#!/usr/bin/env bash
# Runs one libFuzzer target for SECONDS (default 60), or every target with "all":
#   scripts/fuzz.sh scene_file 600
#   scripts/fuzz.sh all 60
# Targets: scene_file template_file scene_play sim_input clip skeleton wav_header.
# The corpus of each target (build/fuzz/corpus/TARGET) is seeded from content/, bench/inputs/ and
# the regression inputs of fuzz/regressions/TARGET/, which are replayed first. A crash, leak or
# timeout fails the run; its input is copied into fuzz/regressions/TARGET/ (commit it: the
# ordinary test suite replays that folder).
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:?usage: scripts/fuzz.sh TARGET|all [SECONDS]}"
seconds="${2:-60}"
targets=(scene_file template_file scene_play sim_input clip skeleton wav_header)
if [ "$target" = all ]; then
  status=0
  for t in "${targets[@]}"; do bash "$0" "$t" "$seconds" || status=1; done
  exit $status
fi

bash scripts/fuzz-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "fuzz_$target" >/dev/null

corpus="build/fuzz/corpus/$target"
regressions="fuzz/regressions/$target"
mkdir -p "$corpus" "$regressions" build/fuzz/crashes
seed() { for f in "$@"; do [ -f "$f" ] && cp -n "$f" "$corpus/" 2>/dev/null || true; done; }
shopt -s nullglob globstar
case "$target" in
  scene_file|scene_play) seed content/scenes/*.json ;;
  template_file) seed content/templates/**/*.json; [ -n "$(ls -A "$corpus")" ] || echo '{"root": {"name": "T"}}' > "$corpus/minimal.json" ;;
  sim_input) seed bench/inputs/*.json; echo '{"frames": 5, "events": [{"at": 0, "do": "pointerDown", "x": 1, "y": 2}]}' > "$corpus/minimal.json" ;;
  clip) seed content/clips/**/*.json ;;
  skeleton) seed content/skeletons/**/*.json ;;
  wav_header) seed content/sounds/**/*.wav ;;
  *) echo "fuzz.sh: unknown target $target (one of: ${targets[*]})" >&2; exit 2 ;;
esac
seed "$regressions"/*

binary="build/fuzz/fuzz_$target"
export PIMPO_CONTENT="$PWD/content"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
# The regression inputs first: each must still run clean.
if [ -n "$(ls -A "$regressions")" ]; then "$binary" -runs=0 "$regressions"/* >/dev/null 2>&1 || {
  echo "fuzz $target: a regression input of $regressions fails again" >&2; "$binary" "$regressions"/* 2>&1 | tail -30; exit 1; }
fi
log="build/fuzz/$target.log"
set +e
"$binary" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="build/fuzz/crashes/$target-" -print_final_stats=1 >"$log" 2>&1
rc=$?
set -e
runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
if [ $rc -ne 0 ]; then
  for f in build/fuzz/crashes/"$target"-*; do cp "$f" "$regressions/"; done
  echo "fuzz $target: FAILED after $runs executions; input(s) copied to $regressions (see $log)" >&2
  grep -m1 -A20 "ERROR\|runtime error\|==ERROR" "$log" >&2 || tail -30 "$log" >&2
  exit 1
fi
echo "fuzz $target: $runs executions in ${seconds} s, no crash"
