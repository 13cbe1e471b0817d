#!/usr/bin/env bash
# Installs what is missing, builds Zielheft in Release and starts it in the log-book folder
# $ZIELHEFT_HOME (default ~/Zielheft), making that folder and an empty log book first if there is none.
# An existing log book is never touched. Arguments are passed on to the program.
set -euo pipefail
src="$(cd "$(dirname "$0")" && pwd)"
cd "$src"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

home_dir="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
logbook_dir="${ZIELHEFT_HOME:-$home_dir/Zielheft}"
mkdir -p "$logbook_dir"
if [ ! -e "$logbook_dir/Zheft.mdb" ]; then
    "$src/build/release/tools/zielheft-mkdb" "$logbook_dir/Zheft.mdb"
    echo "Leeres Schießbuch angelegt: $logbook_dir/Zheft.mdb"
fi
cd "$logbook_dir"
exec "$src/build/release/app/zielheft" "$@"
