#!/usr/bin/env bash
# Builds the .deb of a preset and checks it as Debian would: it names the
# architecture it was built for, lintian gives no error and no warning, and
# the README it installs names no file of the sources, which a user of the
# package does not have. Needs lintian and dpkg-deb.
#
#   bash scripts/check_package.sh [PRESET]   JOBS sets the build jobs (default: all processors)
#
# PRESET is release (this machine's architecture, the default) or a cross
# build named as its Debian architecture: arm64, armhf.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
preset=${1:-release}
if [ "$preset" = release ]; then
  architecture=$(dpkg --print-architecture)
else
  architecture=$preset
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs" >/dev/null
(cd "build/$preset" && rm -f vantrimoleks_*.deb && cpack -G DEB >/dev/null)
deb=$(ls "build/$preset"/vantrimoleks_*_"$architecture".deb)
fail() { echo "package: $*" >&2; exit 1; }

named=$(dpkg-deb -f "$deb" Architecture)
[ "$named" = "$architecture" ] || fail "$deb names the architecture $named, not $architecture"
if ! lintian --fail-on error,warning "$deb" >"build/$preset/lintian.log" 2>&1; then
  grep -v 'running with root privileges' "build/$preset/lintian.log" >&2
  fail "lintian found errors or warnings in $deb"
fi
contents=$(dpkg-deb --contents "$deb")
for file in usr/bin/vantrimoleks usr/bin/vantrimoleks-check usr/bin/vantrimoleks-sample-data \
  usr/share/man/man1/vantrimoleks-check.1.gz; do
  grep -q " \./$file\$" <<<"$contents" || fail "$deb holds no $file"
done
readme=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/vantrimoleks/README.md)
if grep -nE '(scripts|docs|bench|tests|tools|packaging|cmake)/|\.ci/|sources only' <<<"$readme" >&2; then
  fail "the installed README names files of the sources"
fi
echo "package: $(basename "$deb"): architecture $named, lintian has no error and no warning; the README names no source file"
