#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# release.sh: builds the release stub and verlo-pack inside a Debian 11 (bullseye) root,
# so that the stub starts on desktops with glibc 2.31 (Debian 11, Ubuntu 20.04), checks
# that objdump -T of the stub names no GLIBC_ version above 2.31, and tests the stub inside
# that root: --info without a display, then a job with AutoStart=1 and ExitWhenDone=1
# under Xvfb that downloads a file from a local nginx, which must arrive byte-identical.
#
# Usage: scripts/release.sh
#   VERLO_RELEASE_DIR  cache folder (default: .release in the source tree). It keeps
#                      bullseye-root/ (made once with debootstrap, reused while present;
#                      delete it to start again) with the build folder inside it, and dist/,
#                      the installed release tree (bin/verlo-pack,
#                      libexec/verlo/verlo-stub, share/...).
#
# Runs as root (debootstrap, chroot and mount need it). It is not part of scripts/test.sh
# or CI: the first run fetches packages from the Debian archive for a root of about 1.1 GB
# and builds everything in it, and the script installs debootstrap on this machine itself
# when it is missing. The root comes from the Debian archive that apt-get uses here (the
# first .../debian URI in /etc/apt/sources.list*). Builds run under nice -n 10. While it
# runs, the source tree is mounted inside the root: never delete the root meanwhile.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
cache=${VERLO_RELEASE_DIR:-$source_dir/.release}
root=$cache/bullseye-root
suite=bullseye
max_glibc=2.31

# What the root needs: bullseye's compiler and the libraries' headers for the build, and
# an X server, nginx and the fonts for the test.
ROOT_PACKAGES=(
    g++ cmake ninja-build pkg-config binutils scdoc
    libglib2.0-dev libgtk-3-dev libcairo2-dev libpango1.0-dev libgdk-pixbuf-2.0-dev
    libfontconfig-dev
    xvfb xauth xdotool nginx-light fonts-liberation fonts-dejavu-core
)

say() { echo "== release: $*"; }
fail() {
    echo "release: $*" >&2
    exit 1
}

[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot, mount)"

# The archive URIs that apt-get uses here, in either sources format.
apt_uris() {
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
        2>/dev/null |
        sed -nE -e 's/^deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+).*/\2/p' \
            -e 's/^URIs:[[:space:]]*//p' | tr ' ' '\n' | sed 's:/*$::'
}
mirror=$(apt_uris | grep -E '/debian$' | head -n 1 || true)
security=$(apt_uris | grep -E '/debian-security$' | head -n 1 || true)
[ -n "$mirror" ] || fail "no Debian archive (a URI ending in /debian) in /etc/apt/sources.list*"

if ! command -v debootstrap >/dev/null; then
    say "installing debootstrap"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

# Everything mounted into the root and every process started in it, undone on exit.
mounts=()
pids=()
cleanup() {
    local pid i
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[$i]}" 2>/dev/null || umount -l "${mounts[$i]}" 2>/dev/null || true
    done
}
trap cleanup EXIT
mount_into() { # mount_into TARGET MOUNT-ARGS...
    local target=$1
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounts+=("$target")
}
in_root() { # in_root COMMAND...: runs a command inside the root with a clean environment
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
# exec_in_root COMMAND... &: in_root in the background with the command's own process id in
# $! (the subshell, chroot and env all exec), so that cleanup ends the command itself.
exec_in_root() { exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 "$@"; }

# --- the root: made once, then reused -------------------------------------------------------
started=$SECONDS
packages_stamp="$suite ${ROOT_PACKAGES[*]}"
if [ ! -f "$root/.verlo-root" ]; then
    say "making the $suite root in $root from $mirror"
    rm -rf "$root.partial"
    mkdir -p "$cache"
    # debootstrap alone installs the base system; apt-get in the root then installs the rest,
    # since debootstrap's own resolver cannot choose between alternatives (dbus-session-bus).
    nice -n 10 debootstrap --variant=minbase "$suite" "$root.partial" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        fail "debootstrap failed; see $cache/debootstrap.log"
    mv "$root.partial" "$root"
fi
mount_into "$root/proc" -t proc proc
if [ "$(cat "$root/.verlo-root" 2>/dev/null)" != "$packages_stamp" ]; then
    say "installing the build and test packages in the root"
    {
        echo "deb $mirror $suite main"
        echo "deb $mirror $suite-updates main"
        [ -z "$security" ] || echo "deb $security $suite-security main"
    } >"$root/etc/apt/sources.list"
    in_root apt-get update -qq
    in_root nice -n 10 apt-get install -y -qq --no-install-recommends "${ROOT_PACKAGES[@]}" >/dev/null
    in_root apt-get clean
    echo "$packages_stamp" >"$root/.verlo-root"
fi
say "root ready after $((SECONDS - started)) s ($(in_root sh -c 'ldd --version | head -n 1'))"

# --- the build: the source tree mounted read-only at /src, the build folder kept in the root --
mkdir -p "$root/src"
mount_into "$root/src" --bind "$source_dir"
mount -o remount,bind,ro "$root/src"
started=$SECONDS
# ninja goes by file times: a build folder left by another source tree (a cache folder
# shared through VERLO_RELEASE_DIR) could keep objects of other sources, so it starts anew.
if [ "$(cat "$root/build/.verlo-source" 2>/dev/null)" != "$source_dir" ]; then
    rm -rf "$root/build"
    mkdir -p "$root/build"
    echo "$source_dir" >"$root/build/.verlo-source"
fi
in_root cmake -S /src -B /build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
in_root nice -n 10 cmake --build /build -j "$(nproc)" --target verlo-stub verlo-pack man_pages
rm -rf "$root/dist"
in_root cmake --install /build --prefix /dist >/dev/null
say "built in $((SECONDS - started)) s with $(in_root sh -c 'c++ --version | head -n 1')"

stub=/dist/libexec/verlo/verlo-stub
pack=/dist/bin/verlo-pack
glibc=$(in_root objdump -T "$stub" "$pack" | grep -oE 'GLIBC_[0-9.]+' | sed 's/GLIBC_//' |
    sort -uV | tail -n 1)
say "highest glibc version: stub and verlo-pack need $glibc (at most $max_glibc allowed)"
[ "$(printf '%s\n%s\n' "$glibc" "$max_glibc" | sort -V | tail -n 1)" = "$max_glibc" ] ||
    fail "the release programs need glibc $glibc, more than $max_glibc"
say "stub: $(stat -c %s "$root$stub") bytes; libraries: $(in_root objdump -p "$stub" |
    sed -n 's/^ *NEEDED *//p' | tr '\n' ' ')"

# --- the test inside the root ---------------------------------------------------------------
test_dir=/tmp/verlo-release-test
rm -rf "$root$test_dir"
mkdir -p "$root$test_dir"/{www,dest,tmp,runtime,state,nginx}
chmod 700 "$root$test_dir"/runtime
head -c 3000000 /dev/urandom >"$root$test_dir/www/payload.bin"

# nginx on a free loopback port; another process may take the port first, so try a few.
port=""
for _ in 1 2 3 4 5; do
    candidate=$((20000 + RANDOM % 40000))
    cat >"$root$test_dir/nginx/nginx.conf" <<CONF
daemon off;
master_process off;
worker_processes 1;
user root root;
pid $test_dir/nginx/nginx.pid;
error_log $test_dir/nginx/error.log;
events { worker_connections 64; }
http {
    access_log off;
    client_body_temp_path $test_dir/nginx/client_body;
    proxy_temp_path $test_dir/nginx/proxy;
    fastcgi_temp_path $test_dir/nginx/fastcgi;
    uwsgi_temp_path $test_dir/nginx/uwsgi;
    scgi_temp_path $test_dir/nginx/scgi;
    default_type application/octet-stream;
    server { listen 127.0.0.1:$candidate; root $test_dir/www; }
}
CONF
    exec_in_root /usr/sbin/nginx -q -p "$test_dir/nginx/" -c "$test_dir/nginx/nginx.conf" &
    pid=$!
    for _ in $(seq 50); do
        if bash -c "exec 3<>/dev/tcp/127.0.0.1/$candidate" 2>/dev/null; then
            port=$candidate
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -n "$port" ]; then
        pids+=("$pid")
        break
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
done
[ -n "$port" ] || fail "nginx did not start: $(cat "$root$test_dir/nginx/error.log" 2>/dev/null)"

cat >"$root$test_dir/job.ini" <<JOB
[Package]
Title=Verlo release test
Revision=1
DestinationKind=0
DestinationFolder=$test_dir/dest
AutoStart=1
ExitWhenDone=1
OverwriteWithoutAsking=1
Skin=full
[Item1]
Id=1
Url=http://127.0.0.1:$port/payload.bin
AfterDownload=0
JOB
in_root "$pack" build "$test_dir/job.ini" -o "$test_dir/setup" >/dev/null

# --info needs no display: the package reads back inside the root.
info=$(in_root "$test_dir/setup" --info)
grep -qx 'Title: Verlo release test' <<<"$info" || fail "--info of the built stub: $info"
say "--info reads the package without a display"

# The window under Xvfb; answer-boxes.sh presses Return in the closing message box.
cp scripts/answer-boxes.sh "$root$test_dir/answer-boxes.sh"
display=:$((50 + RANDOM % 400))
exec_in_root Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >"$root$test_dir/xvfb.log" 2>&1 &
pids+=("$!")
for _ in $(seq 50); do
    [ -e "$root/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done
[ -e "$root/tmp/.X11-unix/X${display#:}" ] || fail "Xvfb did not start: $(cat "$root$test_dir/xvfb.log")"
started=$SECONDS
status=0
in_root DISPLAY="$display" GDK_CORE_DEVICE_EVENTS=1 TMPDIR=$test_dir/tmp \
    XDG_RUNTIME_DIR=$test_dir/runtime XDG_STATE_HOME=$test_dir/state NO_AT_BRIDGE=1 \
    timeout 300 sh "$test_dir/answer-boxes.sh" "$test_dir/setup" 2>"$root$test_dir/stub.err" ||
    status=$?
cat "$root$test_dir/stub.err"
[ "$status" -eq 0 ] || fail "the stub under Xvfb ended with status $status"
cmp "$root$test_dir/www/payload.bin" "$root$test_dir/dest/payload.bin" ||
    fail "the downloaded file differs from the served one"
say "the stub downloaded payload.bin byte-identically under Xvfb in $((SECONDS - started)) s"

rm -rf "$cache/dist"
cp -a "$root/dist" "$cache/dist"
say "release tree: $cache/dist (stub: libexec/verlo/verlo-stub, glibc $glibc)"
