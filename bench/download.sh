#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Downloads one large file from nginx on 127.0.0.1 with verlo-pack fetch (on the window
# thread and --threaded), the whole download window on the headless host (window-bench,
# one sync item and one threaded item, started by the package), the reference loop (bench/ReferenceFetch.cpp: poll, receive 512
# bytes, write), curl and wget, and prints the speed and peak memory of each and the
# ratios of the two fetch runs to the reference loop and to curl. The same file comes once
# more over HTTPS (nginx with a certificate from a throw-away CA made here): verlo-pack
# fetch and curl, the ratio of HTTPS to plain HTTP for verlo-pack fetch, and the system
# calls per MiB of each fetch, counted by strace in a separate run of 64 MiB.
# Single runs on a shared machine vary by a fifth either way, so the runs that are compared
# with the reference loop are repeated ROUNDS times (default 3), one of each in turn, and
# the medians are printed: of each speed, of each round's ratio to that round's reference
# loop, and of the microseconds a threaded chunk adds to the reference loop's chunk.
#   bench/download.sh [SIZE_MB]      (default 1024; needs a release build in build-release/, which scripts/test.sh makes)
#   ROUNDS=5 bench/download.sh 1024
#   BUSY=1 bench/download.sh 256     (one busy process per processor runs beside every
#                                     download: a desktop whose other programs use the cores)
# Each run prints its speed, peak memory and the processors it kept busy on average
# (user plus system time over elapsed time).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
size_mb=${1:-1024}
rounds=${ROUNDS:-3}
busy=${BUSY:-0}
build=${BUILD:-build-release}
need_tools curl wget openssl strace /usr/bin/time /usr/sbin/nginx

work=$(mktemp -d)
busy_pids=()
cleanup() {
    [ ${#busy_pids[@]} -eq 0 ] || kill "${busy_pids[@]}" 2>/dev/null || true
    stop_nginx "$work"
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/www" "$work/out"
head -c "${size_mb}M" /dev/urandom >"$work/www/big.bin"
port=$(free_port)
tls_port=$(free_port)
# A throw-away CA and a certificate for 127.0.0.1 signed by it; the fetches trust the CA
# through SSL_CERT_FILE, as a user's system trust store would trust a real one.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=verlo-bench-ca \
    -keyout "$work/ca.key" -out "$work/ca.pem" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 \
    -keyout "$work/server.key" -out "$work/server.csr" 2>/dev/null
printf 'subjectAltName=IP:127.0.0.1\n' >"$work/server.ext"
openssl x509 -req -days 2 -in "$work/server.csr" -CA "$work/ca.pem" -CAkey "$work/ca.key" \
    -CAcreateserial -extfile "$work/server.ext" -out "$work/server.pem" 2>/dev/null
start_nginx "$work" "$port" "    server {
        listen 127.0.0.1:$tls_port ssl;
        ssl_certificate $work/server.pem;
        ssl_certificate_key $work/server.key;
        root $work/www;
    }"
url="http://127.0.0.1:$port/big.bin"
tls_url="https://127.0.0.1:$tls_port/big.bin"
export SSL_CERT_FILE=$work/ca.pem
bytes=$((size_mb * 1024 * 1024))

declare -A speed  # the speeds of each run, space-separated, one per round
declare -A peak
measure() {
    local name=$1
    shift
    rm -rf "$work/out" && mkdir -p "$work/out"
    /usr/bin/time -f "%e %M %U %S" -o "$work/time" "$@" >"$work/stdout" 2>&1 || { echo "bench: $name failed:"; tail -3 "$work/stdout"; return 1; }
    read -r seconds peak_kb user system <"$work/time"
    local mbs cores
    mbs=$(python3 -c "print(round($bytes / 1048576 / max($seconds, 0.001), 1))")
    cores=$(python3 -c "print(round(($user + $system) / max($seconds, 0.001), 2))")
    speed[$name]="${speed[$name]:-}$mbs "
    [ "${peak[$name]:-0}" -ge "$peak_kb" ] || peak[$name]=$peak_kb
    printf '  %-22s %8s MB/s  %8s KiB peak  %5s cores\n' "$name" "$mbs" "$peak_kb" "$cores"
}

# The download window's packages: the full skin and one item, started by themselves; the
# bare package is what verlo-pack appends behind the stub.
stub_bytes=$(stat -c %s "$build/verlo-stub")
for mode in sync threaded; do
    threaded=$([ "$mode" = threaded ] && echo 1 || echo 0)
    printf '[Package]\nDestinationKind=0\nDestinationFolder=%s\nAutoStart=1\nSkin=%s\n[Item1]\nId=1\nUrl=%s\nSize=%s\nThreaded=%s\n' \
        "$work/out" "$PWD/skins/full/skin.ini" "$url" "$bytes" "$threaded" >"$work/$mode.ini"
    "$build/verlo-pack" build "$work/$mode.ini" -o "$work/$mode-stub" >/dev/null
    tail -c +$((stub_bytes + 1)) "$work/$mode-stub" >"$work/$mode.package"
done

# The threaded runs hand every chunk between two processors, so their speed follows the
# cost of that handoff, which on a virtual machine changes with where the host places its
# processors; the least round trip between two threads is printed before and after.
bare_round_trip() {
    "$build/bench_messages" --benchmark_filter=BareRoundTrip 2>/dev/null |
        awk '/^BM_BareRoundTrip/ { print $2, $3 }'
}
echo "bare round trip between two threads: $(bare_round_trip)"
if [ "$busy" = 1 ]; then
    for _ in $(seq "$(nproc)"); do
        sh -c 'while :; do :; done' &
        busy_pids+=($!)
    done
    echo "${#busy_pids[@]} busy processes run beside the downloads"
fi
echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg)"
for round in $(seq "$rounds"); do
    echo "round $round of $rounds"
    measure "reference loop" "$build/reference-fetch" "$url" "$work/out/big.bin"
    measure "verlo-pack fetch" "$build/verlo-pack" fetch --size "$bytes" "$url" "$work/out"
    measure "verlo-pack --threaded" "$build/verlo-pack" fetch --threaded --size "$bytes" "$url" "$work/out"
    measure "verlo-pack fetch https" "$build/verlo-pack" fetch --size "$bytes" "$tls_url" "$work/out"
    measure "window, sync item" env TMPDIR="$work" "$build/window-bench" fetch "$work/sync.package"
    measure "window, threaded item" env TMPDIR="$work" "$build/window-bench" fetch "$work/threaded.package"
done
echo "bare round trip between two threads: $(bare_round_trip)"
echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg)"
echo "once"
measure "curl" curl -s -o "$work/out/big.bin" "$url"
measure "wget" wget -q -O "$work/out/big.bin" "$url"
measure "curl https" curl -s --cacert "$work/ca.pem" -o "$work/out/big.bin" "$tls_url"

# System calls per MiB: a separate, shorter run under strace, which slows every call.
count_mb=64
head -c "${count_mb}M" /dev/urandom >"$work/www/count.bin"
calls_per_mib() { # calls_per_mib NAME COMMAND...
    local name=$1
    shift
    rm -rf "$work/out" && mkdir -p "$work/out"
    strace -f -c -o "$work/strace" "$@" >/dev/null 2>&1 || { echo "bench: $name failed under strace"; return 1; }
    awk -v mb="$count_mb" -v name="$name" '$NF == "total" { printf "  %-22s %8.0f system calls per MiB\n", name, $(NF-2) / mb }' "$work/strace"
}
echo "system calls (strace -c, ${count_mb} MiB):"
count_bytes=$((count_mb * 1024 * 1024))
calls_per_mib "verlo-pack fetch" "$build/verlo-pack" fetch --size "$count_bytes" "${url%big.bin}count.bin" "$work/out"
calls_per_mib "verlo-pack fetch https" "$build/verlo-pack" fetch --size "$count_bytes" "${tls_url%big.bin}count.bin" "$work/out"
calls_per_mib "curl" curl -s -o "$work/out/count.bin" "${url%big.bin}count.bin"
calls_per_mib "curl https" curl -s --cacert "$work/ca.pem" -o "$work/out/count.bin" "${tls_url%big.bin}count.bin"

median() { python3 -c "import statistics, sys; print(round(statistics.median(float(v) for v in sys.argv[1:]), 1))" "$@"; }
# The median over the rounds of a run's speed divided by the same round's reference loop.
ratio() {
    python3 -c "
import statistics, sys
runs, references = sys.argv[1].split(), sys.argv[2].split()
ratios = [float(r) / float(f) for r, f in zip(runs, references)]
print(f'{statistics.median(ratios):.2f} (rounds: {\" \".join(f\"{r:.2f}\" for r in ratios)})')
" "$1" "$2"
}
# Microseconds a 512-byte chunk costs a run on top of the reference loop in the same
# round (median of the rounds): the handoff's cost, which the ratios hide when the
# reference loop itself runs faster or slower.
added_per_chunk() {
    python3 -c "
import statistics, sys
runs, references = sys.argv[1].split(), sys.argv[2].split()
chunk_us = lambda mbs: 512 / (float(mbs) * 1048576) * 1e6
print(f'{statistics.median(chunk_us(r) - chunk_us(f) for r, f in zip(runs, references)):.2f} us')
" "$1" "$2"
}
echo "medians of $rounds rounds:"
for name in "reference loop" "verlo-pack fetch" "verlo-pack --threaded" "verlo-pack fetch https" "window, sync item" "window, threaded item"; do
    # shellcheck disable=SC2086 # the speeds are one word each
    printf '  %-22s %8s MB/s  %8s KiB highest peak\n' "$name" "$(median ${speed[$name]})" "${peak[$name]}"
done
reference=${speed[reference loop]}
echo "fetch / reference loop:      $(ratio "${speed[verlo-pack fetch]}" "$reference")"
echo "https fetch / http fetch:     $(ratio "${speed[verlo-pack fetch https]}" "${speed[verlo-pack fetch]}")"
echo "threaded / reference loop:   $(ratio "${speed[verlo-pack --threaded]}" "$reference")"
echo "window sync / reference:     $(ratio "${speed[window, sync item]}" "$reference")"
echo "window threaded / reference: $(ratio "${speed[window, threaded item]}" "$reference")"
# shellcheck disable=SC2086
echo "reference loop per chunk:    $(python3 -c "print(f'{512 / ($(median $reference) * 1048576) * 1e6:.2f} us')")"
echo "threaded, added per chunk:   $(added_per_chunk "${speed[verlo-pack --threaded]}" "$reference")"
echo "window threaded, added:      $(added_per_chunk "${speed[window, threaded item]}" "$reference")"
# shellcheck disable=SC2086
echo "fetch / curl:                $(python3 -c "print(f'{$(median ${speed[verlo-pack fetch]}) / ${speed[curl]}:.2f}')")"
# shellcheck disable=SC2086
echo "https fetch / curl https:    $(python3 -c "print(f'{$(median ${speed[verlo-pack fetch https]}) / ${speed[curl https]}:.2f}')")"
# shellcheck disable=SC2086
echo "threaded / curl:             $(python3 -c "print(f'{$(median ${speed[verlo-pack --threaded]}) / ${speed[curl]}:.2f}')")"
