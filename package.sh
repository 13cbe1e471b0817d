#!/usr/bin/env bash
# Builds the Debian package build/package/zielheft_<version>_<arch>.deb from this source tree: installs
# what building and checking need (only what is missing), builds Release with Debian's hardening
# flags, makes the package with CPack and lets lintian judge it: it shows errors and warnings and exits
# non-zero on any error (lintian --display-info shows its notes too).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh package

# Debian's compiler and linker flags with all hardening (stack protector, fortified functions,
# read-only relocations bound at start), given on every configure so that the build always has them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags=(-DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
       -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)")
if command -v ccache >/dev/null; then
    flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset package "${flags[@]}"
cmake --build --preset package -j "$(nproc)"

rm -f build/package/zielheft_*.deb
cpack --preset package
debs=(build/package/zielheft_*.deb)
deb=${debs[0]}

echo "lintian $deb:"
lintian --fail-on error "$deb"
echo "Paket gebaut und geprüft: $deb"
echo "Installieren mit: sudo apt install ./$deb"
