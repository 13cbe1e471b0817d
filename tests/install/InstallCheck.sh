#!/usr/bin/env bash
# Installs a build into a temporary prefix and starts the installed launcher there with a fresh home
# folder: the launcher must make ~/Zielheft with an empty log book and start the program in it, and
# must leave an existing log book alone. Usage: InstallCheck.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/zielheft bin/zielheft-mkdb bin/zielheft-tool bin/zielheft-start; do
    [ -x "$prefix/$f" ] || fail "$f is not installed as a program"
done
desktop=$prefix/share/applications/de.kimmwerk.zielheft.desktop
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx 'Exec=zielheft-start' "$desktop" || fail "the desktop entry does not start the launcher"
grep -qx 'Icon=zielheft' "$desktop" || fail "the desktop entry names no icon zielheft"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the entry"
fi
for size in 16 32 48 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/zielheft.png
    [ -f "$icon" ] || fail "no icon at $size pixels"
    # A PNG keeps its width and height as big-endian numbers at bytes 16 and 20.
    dims=$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')
    [ "$dims" = "$(printf '%08x%08x' "$size" "$size")" ] || fail "icon for $size pixels has bytes $dims"
done

# The AppStream data names the menu entry it belongs to; the manual pages and Debian's papers are there,
# compressed as Debian wants them.
metainfo=$prefix/share/metainfo/de.kimmwerk.zielheft.metainfo.xml
[ -f "$metainfo" ] || fail "no AppStream data"
grep -q '<launchable type="desktop-id">de.kimmwerk.zielheft.desktop</launchable>' "$metainfo" ||
    fail "the AppStream data does not launch the installed menu entry"
for page in zielheft zielheft-mkdb zielheft-tool zielheft-start; do
    gz=$prefix/share/man/man1/$page.1.gz
    [ -f "$gz" ] || fail "no manual page $page(1)"
    gzip -dc "$gz" | grep -q "^\.TH $(echo "$page" | tr a-z A-Z) 1 " || fail "$gz is not the page $page(1)"
done
for doc in copyright changelog.gz; do
    [ -f "$prefix/share/doc/zielheft/$doc" ] || fail "no share/doc/zielheft/$doc"
done

# Waits until the program with the given pid holds the log book open, from within that folder.
wait_for_logbook() {
    local book=$1
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || return 1
        if [ "$(readlink "/proc/$pid/cwd")" = "$(dirname "$book")" ] &&
            find "/proc/$pid/fd" -lname "$book" 2>/dev/null | grep -q .; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# First start: no folder yet.
home=$work/home
mkdir -p "$home"
book=$home/Zielheft/Zheft.mdb
HOME=$home QT_QPA_PLATFORM=offscreen "$prefix/bin/zielheft-start" >"$work/first.log" 2>&1 &
pid=$!
wait_for_logbook "$book" || { cat "$work/first.log" >&2; fail "the program did not open $book"; }
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=
[ "$(head -c 15 "$book")" = "SQLite format 3" ] || fail "$book is no SQLite file"

# Second start: the log book is there and stays as it is, whatever it holds.
printf 'Kein Schießbuch, aber meins' >"$book"
before=$(sha256sum <"$book")
HOME=$home QT_QPA_PLATFORM=offscreen "$prefix/bin/zielheft-start" >"$work/second.log" 2>&1 &
pid=$!
sleep 2
kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=
[ "$(sha256sum <"$book")" = "$before" ] || fail "the launcher changed an existing log book"
grep -q 'angelegt' "$work/second.log" && fail "the launcher made a log book over an existing one"

echo "Installation und Starter in Ordnung"
