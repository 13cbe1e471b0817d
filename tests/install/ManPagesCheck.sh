#!/usr/bin/env bash
# The manual pages render without a warning from groff or man, each has a NAME line whatis can read,
# and each documents every option its program's --help names; zielheft-tool(1) also every command.
# Usage: ManPagesCheck.sh MAN_DIR ZIELHEFT ZIELHEFT_MKDB ZIELHEFT_TOOL. Exit 77 (skipped) without man-db.
set -euo pipefail
man_dir=$1
zielheft=$2
mkdb=$3
tool=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! command -v man >/dev/null || ! command -v lexgrog >/dev/null; then
    echo "man oder lexgrog fehlt (Paket man-db); übersprungen"
    exit 77
fi

# The page as a reader sees it, with plain hyphens, whatever groff makes of \- and the hyphen.
rendered() {
    MANWIDTH=200 man -E UTF-8 -l -Tutf8 "$1" 2>/dev/null | col -b | sed 's/\xe2\x88\x92/-/g; s/\xe2\x80\x90/-/g'
}

for page in "$man_dir"/*.1; do
    said=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || fail "man cannot render $page: $said"
    [ -z "$said" ] || fail "rendering $page warns: $said"
    lexgrog "$page" >/dev/null || fail "whatis cannot read the NAME line of $page"
done

# Every option a program's help names, from every help text it has, is in its page.
documents_options() {
    local page=$1
    shift
    local text options
    text=$(rendered "$page")
    options=$(for help in "$@"; do printf '%s\n' "$help"; done | grep -o -- '--[a-z][a-z]*' | sort -u)
    [ -n "$options" ] || fail "no options found in the help for $page"
    for option in $options; do
        grep -q -- "$option\\b" <<<"$text" || fail "$(basename "$page") does not document $option"
    done
}
documents_options "$man_dir/zielheft.1" "$("$zielheft" --help)"
documents_options "$man_dir/zielheft-mkdb.1" "$("$mkdb" --help)"

general=$("$tool" --help)
commands=$(sed -n '/^Befehle:/,/^$/p' <<<"$general" | sed -n 's/^  \([a-z][a-z]*\).*/\1/p')
[ -n "$commands" ] || fail "no commands found in zielheft-tool --help"
helps=("$general")
tool_page=$(rendered "$man_dir/zielheft-tool.1")
for command in $commands; do
    # A command is documented where it heads an entry of BEFEHLE.
    grep -Eq "^ {7}$command( |$)" <<<"$tool_page" || fail "zielheft-tool.1 does not describe the command $command"
    helps+=("$("$tool" "$command" --help)")
done
documents_options "$man_dir/zielheft-tool.1" "${helps[@]}"
echo "Handbuchseiten in Ordnung: $(cd "$man_dir" && echo *.1)"
