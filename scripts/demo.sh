#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up and builds Verlo, serves a few demo files from nginx (HTTP) and pyftpdlib (FTP)
# on 127.0.0.1, builds a demo stub with the full skin and runs it.
#
# On a desktop (DISPLAY or WAYLAND_DISPLAY set) the window opens and waits for you to
# press Download. Without one, the stub runs on a private Xvfb, starts by itself, and its
# window is saved as build/demo.png once the run has ended. The servers stop when the
# stub ends.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/setup.sh
echo "== build (build/)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target verlo-stub verlo-pack verlo-screenshot

demo="$root/build/demo"
rm -rf "$demo"
mkdir -p "$demo/www" "$demo/ftp" "$demo/downloads"

# A file of `size` MiB whose bytes spell its name over and over, so that a download can
# be compared with its source.
make_file() {
    python3 - "$1" "$2" <<'EOF'
import sys
path, mib = sys.argv[1], int(sys.argv[2])
line = (path.rsplit("/", 1)[-1] + " ").encode() * 64
with open(path, "wb") as out:
    written = 0
    while written < mib << 20:
        chunk = line[: (mib << 20) - written]
        out.write(chunk)
        written += len(chunk)
EOF
}

echo "== demo files"
make_file "$demo/www/verlo-handbook.pdf" 4
make_file "$demo/www/sample-video.mp4" 24
make_file "$demo/ftp/archive.tar.gz" 8
printf 'Thank you for trying Verlo.\n\nEvery file of the demo was downloaded from servers on this machine.\n' \
    > "$demo/www/readme.txt"

server_pids=
stop_servers() {
    # shellcheck disable=SC2086 # the list of process ids
    [ -z "$server_pids" ] || kill $server_pids 2>/dev/null || true
}
trap stop_servers EXIT
tests/peers/serve.sh "$demo"
# shellcheck source=/dev/null
. "$demo/servers.env"
echo "== servers: nginx on 127.0.0.1:$http_port, pyftpdlib on 127.0.0.1:$ftp_port"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    on_desktop=1
    start_flags="AutoStart=0
ExitWhenDone=0"
else
    on_desktop=0
    start_flags="AutoStart=1
ExitWhenDone=1"
fi

cat > "$demo/job.ini" <<EOF
[Package]
Title=Verlo demo
Revision=$(date +%s)
DestinationKind=0
DestinationFolder=downloads
$start_flags
Skin=$root/skins/full/skin.ini

[Item1]
Id=1
Url=http://127.0.0.1:$http_port/verlo-handbook.pdf
ShowFileNameOnly=1
Threaded=0
Comment=The handbook, downloaded on the window's own thread.

[Item2]
Id=2
Url=http://127.0.0.1:$http_port/sample-video.mp4
ShowFileNameOnly=1
Threaded=1
Comment=A larger file, downloaded on a worker thread of its own.

[Item3]
Id=3
Url=ftp://127.0.0.1:$ftp_port/archive.tar.gz
ShowFileNameOnly=1
Protocol=ftp
User=$ftp_user
Password=$ftp_password
Threaded=0
Comment=An archive from the FTP server, in passive mode.

[Item4]
Id=4
Url=http://127.0.0.1:$http_port/readme.txt
ShowFileNameOnly=1
Threaded=0
AfterDownload=2
Comment=Offered for opening once every file is in.
EOF

echo "== demo stub (build/demo/verlo-demo)"
build/verlo-pack build "$demo/job.ini" -o "$demo/verlo-demo"

# The stub runs in build/demo, where its destination "downloads" lies: the window shows
# that plain relative name, not a path of this machine. It writes every box it shows to
# standard error as well: shown as it comes and kept, to explain a refusal. The status is
# the stub's, not tee's.
run_stub() {
    set +e
    { "$@" 2>&1 1>&3 3>&- | tee "$demo/stub-messages.txt" >&2; } 3>&1
    status=${PIPESTATUS[0]}
    set -e
}
cd "$demo"
if [ "$on_desktop" = 1 ]; then
    echo "== running: press Download in the window, then Exit to end the demo"
    run_stub "$demo/verlo-demo"
else
    echo "== no desktop: running on a private Xvfb, starting by itself"
    GDK_CORE_DEVICE_EVENTS=1 run_stub xvfb-run -a -s "-screen 0 1024x768x24" \
        "$root/scripts/answer-boxes.sh" --shot "$root/build/demo.png" "$demo/verlo-demo"
fi
cd "$root"

echo "== the run ended with status $status"
if [ "$status" = 255 ]; then
    # 255: the stub refused to start (another copy runs, no desktop, a broken package);
    # its own message says why, and nothing was downloaded.
    echo "   the stub did not start its download; it said:"
    grep '^verlo-stub: ' "$demo/stub-messages.txt" | sed 's/^/   /' || true
    exit "$status"
fi
for file in verlo-handbook.pdf sample-video.mp4 readme.txt; do
    if cmp -s "$demo/www/$file" "$demo/downloads/$file"; then
        echo "   $file: downloaded, identical to the served file"
    else
        echo "   $file: missing or different"
    fi
done
if cmp -s "$demo/ftp/archive.tar.gz" "$demo/downloads/archive.tar.gz"; then
    echo "   archive.tar.gz: downloaded over FTP, identical to the served file"
else
    echo "   archive.tar.gz: missing or different"
fi
[ "$on_desktop" = 1 ] || echo "   the finished window: build/demo.png"
exit "$status"
