#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# release.sh: builds the release stub and verlo-pack inside a Debian 11 (bullseye) root,
# so that the stub starts on desktops with glibc 2.31 (Debian 11, Ubuntu 20.04), checks
# that objdump -T of the stub names no GLIBC_ version above 2.31, and tests the stub inside
# that root: --info without a display, then a job with AutoStart=1 and ExitWhenDone=1
# under Xvfb that downloads one file over HTTP and one over HTTPS from a local nginx, which
# must arrive byte-identical.
#
# bullseye has only OpenSSL 1.1.1, so both programs link OpenSSL 3 statically (they need no
# libssl or libcrypto, which the script checks): Debian 12's openssl source package with
# Debian's patches, fetched from the same archive (its checksum taken from bookworm's
# Sources.xz, checked against the InRelease that gpgv verifies with Debian's archive keys)
# and built once in the root into /opt/openssl3, again only when Debian 12's version or the
# options change. It is built for size and without what a TLS 1.2/1.3 client never uses
# (engines, old protocols, unused ciphers, ...): the stripped stub is 3,235,248 bytes
# (4,485,688 with a full OpenSSL, 571 KB without HTTPS). Its OPENSSLDIR is Debian's
# /usr/lib/ssl, so the stub uses the system trust store of Debian and Ubuntu, elsewhere the
# first well-known bundle file (Fedora's, openSUSE's); it reads no openssl.cnf, which belongs
# to the system's own OpenSSL. The HTTPS test trusts a throw-away authority through
# SSL_CERT_FILE, checks that a configuration in OPENSSL_CONF is not read and that the
# authority is found as Fedora's bundle file.
#
# Usage: scripts/release.sh
#   VERLO_RELEASE_DIR  cache folder (default: .release in the source tree). It keeps
#                      bullseye-root/ (made once with debootstrap, reused while present;
#                      delete it to start again) with the build folder and /opt/openssl3
#                      inside it, openssl-source/ (the checked index and source package),
#                      and dist/, the installed release tree (bin/verlo-pack,
#                      libexec/verlo/verlo-stub, share/...).
#
# Runs as root (debootstrap, chroot and mount need it), with curl and gpgv on this machine.
# It is not part of scripts/test.sh or CI: the first run fetches packages from the Debian
# archive for a root of about 1.1 GB and builds OpenSSL and everything else in it (about 9
# minutes on two busy cores: 6 for the root, 1.5 for OpenSSL, 1.5 for Verlo; with the root
# kept, 166 s when OpenSSL's options change; about 3 s with nothing changed), and the
# script installs debootstrap on this machine itself when it is missing. The root comes
# from the Debian archive that apt-get uses here (the first .../debian URI in
# /etc/apt/sources.list*). Builds run under nice -n 10. While it runs, the source tree is
# mounted inside the root: never delete the root meanwhile.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
cache=${VERLO_RELEASE_DIR:-$source_dir/.release}
root=$cache/bullseye-root
suite=bullseye
max_glibc=2.31

# What the root needs: bullseye's compiler and the libraries' headers for the build (perl
# and make for OpenSSL's own build), and an X server, nginx and the fonts for the test.
ROOT_PACKAGES=(
    g++ cmake ninja-build pkg-config binutils scdoc perl make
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
# debootstrap fills $root.partial, which becomes $root only when it succeeded.
if [ ! -d "$root" ]; then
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

# --- OpenSSL 3, linked statically -----------------------------------------------------------
# bullseye has only OpenSSL 1.1.1 (end of life), and a stub linked to libssl.so.1.1 would not
# start on Debian 12, which lacks it. So the release programs link OpenSSL 3 statically:
# Debian 12's own source package with Debian's patches, from the same archive, checked
# against the archive's signed index, built once inside the root (with bullseye's glibc) and
# kept in /opt/openssl3 until Debian 12's version changes.
openssl_suite=bookworm
openssl_prefix=/opt/openssl3
# OPENSSLDIR is Debian's /usr/lib/ssl (a link to /etc/ssl), so that the stub finds the system
# trust store /etc/ssl/certs on Debian and Ubuntu; SSL_CERT_FILE and SSL_CERT_DIR still count.
# Separate function and data sections let the stub's --gc-sections drop unused code; -Os
# (after OpenSSL's own -O3, so it wins) makes the C code smaller, while the ciphers and
# digests that carry a download keep their assembly, so only the handshake is a little slower.
# (OpenSSL 3.0 has no no-docs; the build_sw and install_sw targets below leave the docs out.)
# The programs need only a TLS 1.2 and 1.3 client that verifies certificates, so everything
# else is left out: the default provider carries every algorithm that is built, and
# --gc-sections cannot drop what its tables name. The rest of the options drop, in order:
# loadable engines and modules, compression, certificate transparency, CMS, SRP and PSK
# logins, SRTP, OCSP, time stamps, RFC 3779 extensions, every protocol before TLS 1.2 and
# DTLS, the deprecated interfaces, the legacy provider, digests no TLS 1.2 or 1.3 cipher
# suite uses (the servers' suites, ECDHE or DHE with AES or ChaCha20 and
# SHA-2, stay), DSA and binary-field curves, NPN, the console password prompt, async jobs,
# BLAKE2, RIPEMD-160, scrypt, SIV and OCB modes, CMP and the server's multi-block writes.
openssl_options=(linux-x86_64 no-shared no-tests "--prefix=$openssl_prefix" --libdir=lib
    --openssldir=/usr/lib/ssl -ffunction-sections -fdata-sections -Os
    no-engine no-dso no-comp no-ct no-cms no-srp no-psk no-srtp no-ocsp no-ts no-rfc3779
    no-ssl3 no-dtls no-tls1 no-tls1_1 no-deprecated no-legacy
    no-md4 no-mdc2 no-sm2 no-sm3 no-siphash no-whirlpool
    no-dsa no-ec2m no-nextprotoneg no-ui-console no-async
    no-blake2 no-rmd160 no-scrypt no-siv no-ocb no-cmp no-multiblock
    # Algorithms that no TLS 1.2 or 1.3 suite uses.
    no-aria no-bf no-camellia no-cast no-des no-idea no-rc2 no-rc4 no-rc5 no-seed no-sm4)
downloads=$cache/openssl-source
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
[ -f "$keyring" ] || fail "no $keyring to check the Debian archive's index with"
command -v curl >/dev/null || fail "needs curl to fetch OpenSSL's source package"
fetch() { # fetch URL FILE
    curl -fsSL --retry 3 -o "$2" "$1" || fail "cannot fetch $1"
}
has_sha256() { # has_sha256 FILE SHA256: whether the file is there with that checksum
    [ -f "$1" ] && [ "$(sha256sum "$1" | cut -d ' ' -f 1)" = "$2" ]
}
mkdir -p "$downloads"
# The signed index: gpgv checks InRelease with the archive keys and writes out only the text
# it signs, so every checksum below comes from signed text.
fetch "$mirror/dists/$openssl_suite/InRelease" "$downloads/InRelease"
rm -f "$downloads/Release"
gpgv --keyring "$keyring" --output "$downloads/Release" "$downloads/InRelease" \
    >"$downloads/gpgv.log" 2>&1 ||
    fail "the signature of $openssl_suite's InRelease: $(cat "$downloads/gpgv.log")"
# The source index, fetched again only when its checksum in the signed index changed.
sources_sha=$(awk '/^SHA256:/ { s = 1; next } /^[^ ]/ { s = 0 }
    s && $3 == "main/source/Sources.xz" { print $1 }' "$downloads/Release")
[ -n "$sources_sha" ] || fail "$openssl_suite's Release names no main/source/Sources.xz"
if ! has_sha256 "$downloads/Sources.xz" "$sources_sha"; then
    fetch "$mirror/dists/$openssl_suite/main/source/Sources.xz" "$downloads/Sources.xz"
    has_sha256 "$downloads/Sources.xz" "$sources_sha" ||
        fail "Sources.xz does not match the checksum in $openssl_suite's signed Release"
fi
# The openssl paragraph: its version, folder and files with their SHA256 checksums.
xz -dc "$downloads/Sources.xz" | awk -v RS= '/^Package: openssl\n/' >"$downloads/openssl.paragraph"
openssl_version=$(sed -n 's/^Version: //p' "$downloads/openssl.paragraph" | head -n 1)
openssl_pool=$(sed -n 's/^Directory: //p' "$downloads/openssl.paragraph" | head -n 1)
if [ -z "$openssl_version" ] || [ -z "$openssl_pool" ]; then
    fail "no openssl in $openssl_suite's Sources.xz"
fi
openssl_files=$(awk '/^Checksums-Sha256:/ { s = 1; next } /^[^ ]/ { s = 0 }
    s && $3 ~ /(\.orig\.tar\.(gz|xz)|\.debian\.tar\.xz)$/ { print $1, $3 }' "$downloads/openssl.paragraph")
[ "$(wc -l <<<"$openssl_files")" -eq 2 ] ||
    fail "openssl $openssl_version: not one orig and one debian tarball in Sources.xz"
openssl_stamp="openssl $openssl_version ${openssl_options[*]}"
if [ "$(cat "$root$openssl_prefix/.verlo-openssl" 2>/dev/null)" = "$openssl_stamp" ] &&
    [ -f "$root$openssl_prefix/lib/libssl.a" ]; then
    say "OpenSSL $openssl_version already built in the root"
else
    started=$SECONDS
    say "building OpenSSL $openssl_version (Debian 12's source package) in the root"
    while read -r sha file; do
        if ! has_sha256 "$downloads/$file" "$sha"; then
            fetch "$mirror/$openssl_pool/$file" "$downloads/$file"
            has_sha256 "$downloads/$file" "$sha" ||
                fail "$file does not match its checksum in Sources.xz"
        fi
    done <<<"$openssl_files"
    # The upstream source with Debian's folder over it, then Debian's patches in their order.
    openssl_src=$root/openssl-build
    rm -rf "$openssl_src" "$root$openssl_prefix"
    mkdir -p "$openssl_src"
    orig=$(awk '$2 ~ /\.orig\./ { print $2 }' <<<"$openssl_files")
    debian=$(awk '$2 ~ /\.debian\./ { print $2 }' <<<"$openssl_files")
    tar -xf "$downloads/$orig" -C "$openssl_src" --strip-components=1
    tar -xf "$downloads/$debian" -C "$openssl_src"
    while read -r patch_name _; do
        case $patch_name in '' | '#'*) continue ;; esac
        patch -p1 -s -d "$openssl_src" <"$openssl_src/debian/patches/$patch_name" ||
            fail "Debian's patch $patch_name does not apply"
    done <"$openssl_src/debian/patches/series"
    # Configure, build and install only the libraries, headers and the openssl command (the
    # test makes its certificates with it); the build folder goes once it is installed.
    in_root sh -c "cd /openssl-build && ./Configure ${openssl_options[*]} &&
        nice -n 10 make -j $(nproc) build_sw && make install_sw" >"$cache/openssl-build.log" 2>&1 ||
        fail "the OpenSSL build failed; see $cache/openssl-build.log"
    rm -rf "$openssl_src"
    echo "$openssl_stamp" >"$root$openssl_prefix/.verlo-openssl"
    say "OpenSSL $openssl_version built in $((SECONDS - started)) s"
fi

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
# FindOpenSSL takes the static libssl.a and libcrypto.a from the OpenSSL built above.
in_root cmake -S /src -B /build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DOPENSSL_ROOT_DIR="$openssl_prefix" -DOPENSSL_USE_STATIC_LIBS=TRUE >/dev/null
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
# OpenSSL is inside the programs: neither may need a shared libssl or libcrypto.
for program in "$stub" "$pack"; do
    ! in_root objdump -p "$program" | grep -qE 'NEEDED +lib(ssl|crypto)\.' ||
        fail "$program needs a shared OpenSSL library"
done
say "stub: $(stat -c %s "$root$stub") bytes stripped, OpenSSL $openssl_version inside; libraries: $(
    in_root objdump -p "$stub" | sed -n 's/^ *NEEDED *//p' | tr '\n' ' ')"

# --- the test inside the root ---------------------------------------------------------------
test_dir=/tmp/verlo-release-test
rm -rf "$root$test_dir"
mkdir -p "$root$test_dir"/{www,dest,tmp,runtime,state,nginx,tls}
chmod 700 "$root$test_dir"/runtime
head -c 3000000 /dev/urandom >"$root$test_dir/www/payload.bin"
head -c 3000000 /dev/urandom >"$root$test_dir/www/secure.bin"

# A throw-away certificate authority and a server certificate for 127.0.0.1 that it signs,
# made with the openssl command built above; the stub trusts the authority through
# SSL_CERT_FILE, which proves that the statically linked TLS verifies a chain.
tls=$test_dir/tls
cat >"$root$tls/openssl.cnf" <<CNF
[req]
distinguished_name = name
prompt = no
[name]
CN = Verlo release test
[authority]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[server]
basicConstraints = CA:FALSE
subjectAltName = IP:127.0.0.1, DNS:localhost
CNF
openssl_command() { in_root "$openssl_prefix/bin/openssl" "$@" >>"$root$tls/openssl.log" 2>&1 ||
    fail "openssl $1 failed: $(cat "$root$tls/openssl.log")"; }
openssl_command req -config "$tls/openssl.cnf" -x509 -newkey rsa:2048 -nodes -days 2 \
    -subj "/CN=Verlo release test authority" -extensions authority \
    -keyout "$tls/ca.key" -out "$tls/ca.pem"
openssl_command req -config "$tls/openssl.cnf" -new -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 \
    -keyout "$tls/server.key" -out "$tls/server.csr"
openssl_command x509 -req -in "$tls/server.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca.key" \
    -CAcreateserial -days 2 -extfile "$tls/openssl.cnf" -extensions server -out "$tls/server.pem"

# nginx on two free loopback ports, HTTP and HTTPS; another process may take a port first,
# so try a few.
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
    server {
        listen 127.0.0.1:$((candidate + 1)) ssl;
        ssl_certificate $tls/server.pem;
        ssl_certificate_key $tls/server.key;
        root $test_dir/www;
    }
}
CONF
    exec_in_root /usr/sbin/nginx -q -p "$test_dir/nginx/" -c "$test_dir/nginx/nginx.conf" &
    pid=$!
    for _ in $(seq 50); do
        if bash -c "exec 3<>/dev/tcp/127.0.0.1/$candidate" 2>/dev/null &&
            bash -c "exec 3<>/dev/tcp/127.0.0.1/$((candidate + 1))" 2>/dev/null; then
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

# The certificate check is on in the static build: verlo-pack (the same transfer code) refuses
# the server while the throw-away authority is not trusted, and gets the size once it is.
secure_url=https://127.0.0.1:$((port + 1))/secure.bin
if refusal=$(in_root "$pack" size "$secure_url" 2>&1); then
    fail "verlo-pack size accepted a certificate from an untrusted authority: $refusal"
fi
grep -q 'certificate was not accepted' <<<"$refusal" ||
    fail "verlo-pack size without the test authority failed for another reason: $refusal"
size=$(in_root SSL_CERT_FILE="$tls/ca.pem" "$pack" size "$secure_url") ||
    fail "verlo-pack size over HTTPS with the authority trusted: $size"
say "HTTPS: refused without the test authority ($refusal);" \
    "with it, size $(sed -n 's/^size: //p' <<<"$size")"

# The built-in OpenSSL reads no configuration file, since the user's system has its own for
# another OpenSSL: one that leaves only the null provider (no algorithms at all; a build
# with the shared OpenSSL then fails with "library has no ciphers") must change nothing.
cat >"$root$tls/no-algorithms.cnf" <<CNF
openssl_conf = settings
[settings]
providers = providers
[providers]
null = null_provider
[null_provider]
activate = 1
CNF
in_root SSL_CERT_FILE="$tls/ca.pem" OPENSSL_CONF="$tls/no-algorithms.cnf" "$pack" size \
    "$secure_url" >/dev/null || fail "verlo-pack size read an OpenSSL configuration file"
say "HTTPS: an OpenSSL configuration file in OPENSSL_CONF is not read"

# A system that keeps its trust store outside OPENSSLDIR (Fedora's /etc/pki): the root has no
# /usr/lib/ssl, so with the test authority as Fedora's bundle file the built-in OpenSSL must
# find it without SSL_CERT_FILE. The bundle folder goes again at once.
if [ ! -e "$root/usr/lib/ssl" ] && [ ! -e "$root/etc/pki" ]; then
    mkdir -p "$root/etc/pki/tls/certs"
    cp "$root$tls/ca.pem" "$root/etc/pki/tls/certs/ca-bundle.crt"
    bundle_status=0
    bundle_size=$(in_root "$pack" size "$secure_url" 2>&1) || bundle_status=$?
    rm -rf "$root/etc/pki"
    [ "$bundle_status" -eq 0 ] ||
        fail "verlo-pack size did not find the authority in /etc/pki/tls/certs: $bundle_size"
    say "HTTPS: the authority in Fedora's /etc/pki/tls/certs/ca-bundle.crt is found"
fi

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
[Item2]
Id=2
Url=$secure_url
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
    SSL_CERT_FILE=$tls/ca.pem \
    timeout 300 sh "$test_dir/answer-boxes.sh" "$test_dir/setup" 2>"$root$test_dir/stub.err" ||
    status=$?
cat "$root$test_dir/stub.err"
[ "$status" -eq 0 ] || fail "the stub under Xvfb ended with status $status"
for file in payload.bin secure.bin; do
    cmp "$root$test_dir/www/$file" "$root$test_dir/dest/$file" ||
        fail "the downloaded $file differs from the served one"
done
say "the stub downloaded payload.bin over HTTP and secure.bin over HTTPS byte-identically" \
    "under Xvfb in $((SECONDS - started)) s"

rm -rf "$cache/dist"
cp -a "$root/dist" "$cache/dist"
say "release tree: $cache/dist (stub: libexec/verlo/verlo-stub, glibc $glibc)"
