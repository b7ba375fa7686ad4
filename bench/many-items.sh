#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The cost of an item when a job has many small ones: COUNT files of 1 KB (default 1000)
# served by nginx on 127.0.0.1, downloaded by a stub with the full skin that starts and
# ends by itself (AutoStart=1, ExitWhenDone=1) under Xvfb, and by curl fetching the same
# URLs one after another in one process. Prints the milliseconds per item of each, the
# stub's peak memory and the ratio of the two; the stub's time includes its start and
# ends when it shows "Download completed!".
# Runs ROUNDS rounds (default 3), one of each in turn, and prints the medians.
#   bench/many-items.sh [COUNT]    (needs a release build in build-release/, which scripts/test.sh makes)
#   ROUNDS=5 THREADED=0 bench/many-items.sh 5000
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
count=${1:-1000}
rounds=${ROUNDS:-3}
threaded=${THREADED:-1}
build=${BUILD:-build-release}
need_tools curl xvfb-run /usr/bin/time /usr/sbin/nginx

work=$(mktemp -d)
cleanup() {
    stop_nginx "$work"
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/www"
for i in $(seq "$count"); do
    head -c 1024 /dev/urandom >"$work/www/f$i.bin"
done
port=$(free_port)
start_nginx "$work" "$port"

# The job: every item with its size, on a worker thread unless THREADED=0; curl's list of
# the same URLs.
{
    printf '[Package]\nDestinationKind=0\nDestinationFolder=%s\nAutoStart=1\nExitWhenDone=1\n' "$work/stub-out"
    printf 'OverwriteWithoutAsking=1\nSkin=%s\n' "$PWD/skins/full/skin.ini"
    for i in $(seq "$count"); do
        printf '[Item%d]\nId=%d\nUrl=http://127.0.0.1:%d/f%d.bin\nSize=1024\nThreaded=%d\n' \
            "$i" "$i" "$port" "$i" "$threaded"
    done
} >"$work/job.ini"
"$build/verlo-pack" build "$work/job.ini" -o "$work/stub" >/dev/null
for i in $(seq "$count"); do
    printf 'url = "http://127.0.0.1:%d/f%d.bin"\noutput = "%s/curl-out/f%d.bin"\n' \
        "$port" "$i" "$work" "$i"
done >"$work/curl.cfg"

declare -A per_item # the ms per item of each run, space-separated, one per round
stub_peak=0
# Checks that every file arrived whole, then records the ms per item.
record() {
    local name=$1 folder=$2 seconds=$3
    local arrived
    arrived=$(find "$folder" -name 'f*.bin' -size 1024c | wc -l)
    [ "$arrived" -eq "$count" ] || { echo "bench: $name left $arrived of $count files"; exit 1; }
    local ms
    ms=$(python3 -c "print(round($seconds * 1000 / $count, 3))")
    per_item[$name]="${per_item[$name]:-}$ms "
    printf '  %-6s %8.2f s  %8s ms per item\n' "$name" "$seconds" "$ms"
}
# The stub's time runs from its start until it shows "Download completed!" (its standard
# error carries every box's text); scripts/answer-boxes.sh then answers the box.
run_stub() {
    rm -rf "$work/stub-out" "$work/done" && mkdir -p "$work/stub-out"
    # shellcheck disable=SC2016 # $0 and $1 are the inner shell's
    TMPDIR="$work" XDG_RUNTIME_DIR="$work" GDK_CORE_DEVICE_EVENTS=1 NO_AT_BRIDGE=1 \
        xvfb-run -a -s "-screen 0 1024x768x24" sh scripts/answer-boxes.sh \
        /usr/bin/time -f "%e %M" -o "$work/time" \
        sh -c 'date +%s%N >"$0" && exec "$1"' "$work/start" "$work/stub" 2>&1 |
        while IFS= read -r line; do
            [[ $line != *"Download completed!"* ]] || date +%s%N >"$work/done"
            echo "$line" >>"$work/stub.log"
        done
    [ -f "$work/done" ] || { echo "bench: the stub did not complete:"; tail -3 "$work/stub.log"; exit 1; }
    local seconds peak_kb
    read -r seconds peak_kb <"$work/time"
    [ "$stub_peak" -ge "$peak_kb" ] || stub_peak=$peak_kb
    record stub "$work/stub-out" "$(python3 -c "print(($(cat "$work/done") - $(cat "$work/start")) / 1e9)")"
}
run_curl() {
    rm -rf "$work/curl-out" && mkdir -p "$work/curl-out"
    local start end
    start=$(date +%s%N)
    curl -s --config "$work/curl.cfg"
    end=$(date +%s%N)
    record curl "$work/curl-out" "$(python3 -c "print(($end - $start) / 1e9)")"
}

echo "$count items of 1 KB, Threaded=$threaded; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$rounds"); do
    echo "round $round of $rounds"
    run_stub
    run_curl
done
median() { python3 -c "import statistics, sys; print(round(statistics.median(float(v) for v in sys.argv[1:]), 3))" "$@"; }
# shellcheck disable=SC2086 # one word per round
stub_ms=$(median ${per_item[stub]})
# shellcheck disable=SC2086
curl_ms=$(median ${per_item[curl]})
echo "medians of $rounds rounds; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "  stub  $stub_ms ms per item, peak $stub_peak KiB"
echo "  curl  $curl_ms ms per item"
echo "  stub / curl: $(python3 -c "print(round($stub_ms / $curl_ms, 1))")"
