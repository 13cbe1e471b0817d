#!/usr/bin/env bash
# Installs what running needs, builds the program and zielheft-mkdb in Release and starts the program in the log-book folder
# $ZIELHEFT_HOME (default ~/Zielheft), making that folder and an empty log book first if there is none.
# An existing log book is never touched. Arguments are passed on to the program.
set -euo pipefail
src="$(cd "$(dirname "$0")" && pwd)"
cd "$src"
./scripts/install-deps.sh run
if [ ! -x build/release/app/zielheft ]; then
    echo "Zielheft wird gebaut; das erste Mal dauert das einige Minuten."
fi
cmake --preset release
cmake --build --preset release --target zielheft zielheft-mkdb -j "$(nproc)"

home_dir="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
logbook_dir="${ZIELHEFT_HOME:-$home_dir/Zielheft}"
mkdir -p "$logbook_dir"
if [ ! -e "$logbook_dir/Zheft.mdb" ]; then
    "$src/build/release/tools/zielheft-mkdb" "$logbook_dir/Zheft.mdb"
    echo "Leeres Schießbuch angelegt: $logbook_dir/Zheft.mdb"
fi
cd "$logbook_dir"
exec "$src/build/release/app/zielheft" "$@"
