#!/usr/bin/env bash
# The AppStream data as software centres read it: appstreamcli must accept it offline without a
# remark, and it must belong to the menu entry beside it (its id is the entry's name, and it launches
# that entry).
# Usage: MetainfoCheck.sh METAINFO_FILE DESKTOP_FILE. Exit 77 (skipped) without appstreamcli.
set -euo pipefail
metainfo=$1
desktop=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! command -v appstreamcli >/dev/null; then
    echo "appstreamcli fehlt (Paket appstream); übersprungen"
    exit 77
fi

said=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli rejects $metainfo: $said"
# Even its hints count: a software centre shows what they are about.
if grep -E '^[EWI]: ' <<<"$said"; then
    fail "appstreamcli has remarks on $metainfo"
fi

entry=$(basename "$desktop")
[ "$(basename "$metainfo")" = "${entry%.desktop}.metainfo.xml" ] ||
    fail "$(basename "$metainfo") is not named after the menu entry $entry"
grep -q "<id>${entry%.desktop}</id>" "$metainfo" || fail "the id in $metainfo is not ${entry%.desktop}"
grep -q "<launchable type=\"desktop-id\">$entry</launchable>" "$metainfo" ||
    fail "$metainfo does not launch $entry"
# A German software centre shows German name and summary, and every screenshot says in German what it
# shows.
for tag in name summary; do
    grep -q "<$tag xml:lang=\"de\">" "$metainfo" || fail "$metainfo has no German $tag"
done
shots=$(grep -c '<screenshot[ >]' "$metainfo" || true)
german=$(grep -c '<caption xml:lang="de">' "$metainfo" || true)
[ "$shots" -gt 0 ] || fail "$metainfo shows no screenshot"
[ "$german" -eq "$shots" ] || fail "$metainfo has $shots screenshots but $german German captions"
echo "AppStream-Daten in Ordnung: $metainfo"
