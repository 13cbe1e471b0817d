#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages Zielheft needs, but only those missing. The argument says for
# what: "run" (build and start the program, the default), "test" (also the tests), "bench" (also the
# benchmarks) or "package" (also what builds and checks the Debian package).
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config
          qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev libsqlite3-dev libsqlitecpp-dev
          fonts-dejavu-core fonts-liberation2 qt6-translations-l10n)
case "${1:-run}" in
    run) ;;
    test) packages+=(libgtest-dev libgmock-dev poppler-utils desktop-file-utils appstream man-db) ;;
    bench) packages+=(libbenchmark-dev) ;;
    package) packages+=(dpkg-dev file lintian appstream desktop-file-utils man-db) ;;
    *) echo "Aufruf: $0 [run|test|bench|package]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installiere fehlende Pakete: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
