#!/usr/bin/env bash
# The demo on the sample board with the programs of a build tree:
#   tools/demo/run_demo.sh <build dir>
# demorun works below <build dir>/demo (emptied first) and exits 0 only when
# both compiled boards were inspected as expected.
set -euo pipefail
if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 <build dir>" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
if [ ! -x "$build/bin/demorun" ]; then
  echo "$0: $build/bin/demorun is not built" >&2
  exit 2
fi
exec "$build/bin/demorun" "$build/demo"
