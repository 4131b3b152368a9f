#!/usr/bin/env bash
# Builds every libFuzzer target of tools/fuzz with clang in build/fuzz and runs
# each for FUZZ_SECONDS (default 30) seconds. Corpora are kept in
# build/fuzz/corpus/<name>, seeded from the files listed in <name>.seeds; a
# crash fails the run and its input stays in build/fuzz/crashes. The build runs
# FUZZ_JOBS jobs at once, else JOBS (as build.sh passes it), else 8.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
here="$root/tools/fuzz"
out="$root/build/fuzz"
seconds="${FUZZ_SECONDS:-30}"
mkdir -p "$out/crashes" "$out/corpus"

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTW_SANITIZE=address,undefined,fuzzer-no-link -DTW_FUZZ=ON \
  -DTW_BUILD_TESTS=OFF -DTW_BUILD_BENCH=OFF >"$out/configure.log" 2>&1 ||
  { cat "$out/configure.log"; exit 1; }

status=0
for src in "$here"/*_fuzz.cpp; do
  target="$(basename "$src" .cpp)"
  name="${target%_fuzz}"
  cmake --build "$out" --target "$target" -j"${FUZZ_JOBS:-${JOBS:-8}}" >"$out/build-$name.log" 2>&1 ||
    { tail -50 "$out/build-$name.log"; status=1; continue; }
  corpus="$out/corpus/$name"
  mkdir -p "$corpus"
  if [ -f "$here/$name.seeds" ]; then
    while read -r seed; do
      [ -n "$seed" ] && cp -n "$root/$seed" "$corpus/" 2>/dev/null || true
    done <"$here/$name.seeds"
  fi
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$out/crashes/$name-")
  [ -f "$here/$name.dict" ] && args+=(-dict="$here/$name.dict")
  echo "== fuzzing $name for ${seconds}s"
  if "$out/bin/$target" "${args[@]}" "$corpus" >"$out/run-$name.log" 2>&1; then
    grep -E "^stat::number_of_executed_units|^Done" "$out/run-$name.log" || true
  else
    echo "fuzz target $name failed; inputs kept in $out/crashes" >&2
    tail -60 "$out/run-$name.log" >&2
    status=1
  fi
done
exit $status
