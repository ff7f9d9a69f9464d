#!/usr/bin/env bash
# Builds Vantrimoleks and runs the example extraction on generated sample data
# in build/demo: the first run writes the example control file, the second
# extracts with it. JOBS sets the build jobs (default: all processors).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}" >/dev/null

demo=build/demo
rm -rf "$demo"
mkdir -p "$demo"
build/release/vantrimoleks-sample-data --years 2004-2014 "$demo" >/dev/null
cd "$demo"

echo "== first run, no control file yet:"
../release/vantrimoleks </dev/null
echo "== second run, with the example control file:"
../release/vantrimoleks </dev/null
echo
echo "== first lines of build/demo/Morvela test extract.xl:"
head -n 5 "Morvela test extract.xl" | cut -c 1-160
