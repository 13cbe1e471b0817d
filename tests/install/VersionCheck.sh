#!/usr/bin/env bash
# Each program says the version project() in CMakeLists.txt names, also without a display (the answer
# comes before any window system is asked).
# Usage: VersionCheck.sh VERSION ZIELHEFT ZIELHEFT_MKDB ZIELHEFT_TOOL
set -euo pipefail
version=$1
shift
fail() { echo "FAIL: $*" >&2; exit 1; }
err=$(mktemp)
trap 'rm -f "$err"' EXIT

for program in "$@"; do
    name=$(basename "$program")
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version 2>"$err") ||
        fail "$name --version failed: $(cat "$err")"
    [ "$said" = "$name $version" ] || fail "$name --version says \"$said\", not \"$name $version\""
    [ ! -s "$err" ] || fail "$name --version writes to standard error: $(cat "$err")"
done
echo "Versionen in Ordnung: $version"
