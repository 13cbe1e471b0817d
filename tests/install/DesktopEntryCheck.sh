#!/usr/bin/env bash
# The menu entry as desktop environments and Debian read it: desktop-file-validate must accept it
# without a word, and its German texts must stand beside the untranslated ones.
# Usage: DesktopEntryCheck.sh DESKTOP_FILE. Exit 77 (skipped) without desktop-file-validate.
set -euo pipefail
desktop=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! command -v desktop-file-validate >/dev/null; then
    echo "desktop-file-validate fehlt (Paket desktop-file-utils); übersprungen"
    exit 77
fi

said=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate rejects $desktop: $said"
[ -z "$said" ] || fail "desktop-file-validate has remarks on $desktop: $said"
for key in GenericName Comment Keywords; do
    grep -q "^$key=" "$desktop" || fail "$desktop has no $key"
    grep -q "^$key\[de\]=" "$desktop" || fail "$desktop has no German $key"
done
echo "Menüeintrag in Ordnung: $desktop"
