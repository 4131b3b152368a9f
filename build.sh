#!/usr/bin/env bash
# ./build.sh demo   build the release tree and run the demo on the sample data
# ./build.sh test   build everything under the sanitizers and run every test
# ./build.sh run    build the release tree, make the demo's roots and project
#                   below build/release/desktop and start tracewise on it
# JOBS=n runs every build and test step with n jobs at once (default: every core).
set -euo pipefail

# The one list of Debian packages the build needs.
DEB_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libboost-dev
  libexpat1-dev libsqlite3-dev
  qt6-base-dev libgl-dev fonts-dejavu-core
  clang libclang-rt-14-dev
)

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

usage() {
  echo "usage: $0 demo|test|run" >&2
  exit 2
}

install_packages() {
  local missing=()
  for p in "${DEB_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "missing packages (install them as root): ${missing[*]}" >&2
      exit 1
    fi
  fi
  echo "installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# A JOBS given is in the environment of tools/fuzz/run_fuzz.sh too, whose build takes it.
jobs="${JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "JOBS must be a whole number of 1 or more, not \"$jobs\"" >&2
  exit 2
fi

configure_and_build() {
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j"$jobs"
}

run_benchmarks_short() {
  local dir="$1"
  local found=0
  if [ -d "$dir/bench" ]; then
    for b in "$dir"/bench/*; do
      [ -x "$b" ] && [ -f "$b" ] || continue
      found=1
      echo "== $(basename "$b")"
      "$b" --benchmark_min_time=0.01
    done
  fi
  [ $found -eq 1 ] || echo "no benchmarks built"
}

[ $# -eq 1 ] || usage
case "$1" in
  test)
    install_packages
    configure_and_build build/test -DCMAKE_BUILD_TYPE=Debug -DTW_SANITIZE=address,undefined
    export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    export QT_QPA_PLATFORM=offscreen
    status=0
    (cd build/test && ctest --output-on-failure -j"$jobs") || status=1
    # The step waits once on the smallest board, under the sanitizers.
    build/test/bench/step_waits_bench --benchmark_min_time=0.01 || status=1
    # The threaded tests once more under ThreadSanitizer.
    configure_and_build build/tsan -DCMAKE_BUILD_TYPE=Debug -DTW_SANITIZE=thread -DTW_BUILD_BENCH=OFF
    (cd build/tsan &&
      TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" ASAN_OPTIONS= UBSAN_OPTIONS= \
        ctest --output-on-failure -j"$jobs" -L threaded) || status=1
    # The file readers under libFuzzer.
    tools/fuzz/run_fuzz.sh || status=1
    exit $status
    ;;
  demo)
    install_packages
    configure_and_build build/release -DCMAKE_BUILD_TYPE=Release -DTW_BUILD_TESTS=OFF
    if [ -x tools/demo/run_demo.sh ]; then
      exec tools/demo/run_demo.sh "$here/build/release"
    fi
    echo "The road from CAD data to an inspection result is not built yet; running the benchmarks once instead."
    run_benchmarks_short build/release
    ;;
  run)
    install_packages
    configure_and_build build/release -DCMAKE_BUILD_TYPE=Release -DTW_BUILD_TESTS=OFF
    exec build/release/bin/demorun "$here/build/release/desktop" --desktop
    ;;
  *)
    usage
    ;;
esac
