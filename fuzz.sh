#!/usr/bin/env bash
# Builds the libFuzzer targets under fuzz/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# (the "fuzz" preset, which also compiles the program itself with clang and -Werror) and runs each of
# them for the given number of seconds (default 60), one after the other. Installs what is missing
# first. Exits non-zero when any target finds something; the input that shows it is kept in
# build/fuzz/findings/.
#
#   ./fuzz.sh          60 seconds per target
#   ./fuzz.sh 600      ten minutes per target
set -euo pipefail
cd "$(dirname "$0")"

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "Aufruf: $0 [Sekunden je Ziel]" >&2
    exit 2
fi

./scripts/install-deps.sh
fuzz_packages=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${fuzz_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -ne 0 ]; then
    echo "Installiere fehlende Pakete: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"

targets=(fuzz_score fuzz_criteria fuzz_like fuzz_sortkey fuzz_datetime fuzz_maskedit fuzz_shotscoring
    fuzz_exportwriter fuzz_shotvalues fuzz_logbookcheck fuzz_storedshots)
findings="$PWD/build/fuzz/findings"
mkdir -p "$findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
export LANG=C.UTF-8

failed=()
summary=()
for target in "${targets[@]}"; do
    corpus="build/fuzz/corpus/$target"
    mkdir -p "$corpus"
    log="build/fuzz/$target.log"
    echo "== $target: $seconds s"
    # New inputs go to the working corpus in build/; the seeds in fuzz/corpus stay as they are. A
    # single input that takes longer than ten seconds counts as a finding too.
    status=0
    "build/fuzz/fuzz/$target" "$corpus" "fuzz/corpus/$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/$target-" >"$log" 2>&1 || status=$?
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)
    if [ "$status" -ne 0 ]; then
        failed+=("$target")
        summary+=("$target: FUND ETWAS nach ${runs:-?} Läufen (siehe $log)")
        tail -n 40 "$log"
    else
        summary+=("$target: ${runs:-?} Läufe, nichts gefunden")
    fi
done

echo
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
    echo "Funde in: ${failed[*]}; die auslösenden Eingaben liegen in $findings" >&2
    exit 1
fi
