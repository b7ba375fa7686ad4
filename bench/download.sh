#!/usr/bin/env bash
# Downloads one large file from nginx on 127.0.0.1 with verlo-pack fetch (on the window
# thread and --threaded), the whole download window on the headless host (window-bench,
# one sync item and one threaded item, started by the package), the reference loop (bench/ReferenceFetch.cpp: poll, receive 512
# bytes, write), curl and wget, and prints the speed and peak memory of each and the
# ratios of the two fetch runs to the reference loop and to curl.
#   bench/download.sh [SIZE_MB]      (default 1024; needs a release build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
size_mb=${1:-1024}
build=${BUILD:-build}
for tool in curl wget /usr/bin/time /usr/sbin/nginx; do
    command -v "$tool" >/dev/null || { echo "bench: $tool is missing (scripts/setup.sh)"; exit 1; }
done

work=$(mktemp -d)
cleanup() {
    [ -f "$work/nginx.pid" ] && kill "$(cat "$work/nginx.pid")" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/www" "$work/out" "$work/logs"
chmod 755 "$work" "$work/www"  # nginx workers read the file as another user
head -c "${size_mb}M" /dev/urandom >"$work/www/big.bin"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$work/nginx.conf" <<CONF
daemon on;
worker_processes 1;
pid $work/nginx.pid;
error_log $work/logs/error.log;
events { worker_connections 64; }
http {
    access_log off;
    client_body_temp_path $work/logs;
    server { listen 127.0.0.1:$port; root $work/www; }
}
CONF
/usr/sbin/nginx -c "$work/nginx.conf" -p "$work"
for _ in $(seq 50); do curl -s -o /dev/null "http://127.0.0.1:$port/" && break; sleep 0.1; done
url="http://127.0.0.1:$port/big.bin"
bytes=$((size_mb * 1024 * 1024))

declare -A speed
measure() {
    local name=$1
    shift
    rm -rf "$work/out" && mkdir -p "$work/out"
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/stdout" 2>&1 || { echo "bench: $name failed:"; tail -3 "$work/stdout"; return 1; }
    read -r seconds peak_kb <"$work/time"
    speed[$name]=$(python3 -c "print(round($bytes / 1048576 / max($seconds, 0.001), 1))")
    printf '%-22s %8s MB/s  %8s KiB peak\n' "$name" "${speed[$name]}" "$peak_kb"
}

measure "verlo-pack fetch" "$build/verlo-pack" fetch --size "$bytes" "$url" "$work/out"
measure "verlo-pack --threaded" "$build/verlo-pack" fetch --threaded --size "$bytes" "$url" "$work/out"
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
measure "window, sync item" env TMPDIR="$work" "$build/window-bench" fetch "$work/sync.package"
measure "window, threaded item" env TMPDIR="$work" "$build/window-bench" fetch "$work/threaded.package"
measure "reference loop" "$build/reference-fetch" "$url" "$work/out/big.bin"
measure "curl" curl -s -o "$work/out/big.bin" "$url"
measure "wget" wget -q -O "$work/out/big.bin" "$url"

ratio() { python3 -c "print(f'{$1 / $2:.2f}')"; }
echo "fetch / reference loop:      $(ratio "${speed[verlo-pack fetch]}" "${speed[reference loop]}")"
echo "threaded / reference loop:   $(ratio "${speed[verlo-pack --threaded]}" "${speed[reference loop]}")"
echo "window sync / reference:     $(ratio "${speed[window, sync item]}" "${speed[reference loop]}")"
echo "window threaded / reference: $(ratio "${speed[window, threaded item]}" "${speed[reference loop]}")"
echo "fetch / curl:                $(ratio "${speed[verlo-pack fetch]}" "${speed[curl]}")"
echo "threaded / curl:             $(ratio "${speed[verlo-pack --threaded]}" "${speed[curl]}")"
