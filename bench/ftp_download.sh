#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Downloads one file from a private pyftpdlib on 127.0.0.1 with `verlo-pack fetch --ftp`
# and with curl in the same run, and prints the time and peak memory of each, the ratio
# of the times and whether both copies are byte-identical to the served file.
#
#   bench/ftp_download.sh [BUILD_DIR] [MEBIBYTES]     (defaults: build-release, 32)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh

build=${1:-build-release}
mebibytes=${2:-32}
pack="$build/verlo-pack"
[ -x "$pack" ] || { echo "ftp_download: $pack is missing; build first" >&2; exit 2; }

work=$(mktemp -d)
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/files" "$work/verlo" "$work/curl"
head -c "$((mebibytes * 1024 * 1024))" /dev/urandom >"$work/files/data.bin"
port=$(free_port)
/usr/bin/python3 -m pyftpdlib -i 127.0.0.1 -p "$port" -d "$work/files" -u bench -P bench \
    >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 500); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.01
done

url="ftp://127.0.0.1:$port/data.bin"
measure() {  # tag, label, output file, command...
    local tag=$1 label=$2 output=$3
    shift 3
    /usr/bin/time -f "%e %M" -o "$work/$tag.time" "$@" >/dev/null
    read -r seconds kib <"$work/$tag.time"
    local same=no
    cmp -s "$output" "$work/files/data.bin" && same=yes
    printf '%-22s %8.2f s %8d KiB peak  identical=%s\n' "$label" "$seconds" "$kib" "$same"
    echo "$seconds" >"$work/$tag.seconds"
}

echo "file: $mebibytes MiB over FTP from pyftpdlib on 127.0.0.1"
measure verlo "verlo-pack fetch --ftp" "$work/verlo/data.bin" \
    "$pack" fetch --ftp --user bench --password bench "$url" "$work/verlo"
measure curl curl "$work/curl/data.bin" curl -s -u bench:bench -o "$work/curl/data.bin" "$url"
awk -v v="$(cat "$work/verlo.seconds")" -v c="$(cat "$work/curl.seconds")" \
    'BEGIN { if (c > 0) printf "ratio verlo/curl: %.1f\n", v / c }'
