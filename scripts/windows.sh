#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows executables with MinGW-w64 into build-windows/ and runs their tests
# under Wine. Installs what it needs on Debian 12 (it only calls apt-get for what is
# missing). Wine runs in a prefix of the build's own (build-windows/wine), set up once.
# The transfer tests download from an nginx and a pyftpdlib this script starts (a test
# under Wine cannot start Linux programs) with tests/peers/serve.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 xvfb googletest nginx-light
    python3-pyftpdlib)
scripts/install-missing.sh "${PACKAGES[@]}"

build=build-windows
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
echo "== Windows build ($build/)"
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERLO_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"

prefix="$PWD/$build/wine"
# Wine's own windows (the prefix's first setup shows one) need no display.
export DISPLAY=
if [ ! -f "$prefix/system.reg" ]; then
    echo "== Wine prefix ($prefix)"
    cmake/wine-run.sh "$prefix" wineboot --init >/dev/null 2>&1
fi
# The servers and the prefix's wineserver end with the script, whatever the tests did.
servers="$PWD/$build/servers"
server_pids=
stop() {
    # shellcheck disable=SC2086 # the list of process ids
    [ -z "$server_pids" ] || kill $server_pids 2>/dev/null || true
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
}
trap stop EXIT
rm -rf "$servers"
tests/peers/serve.sh --ipv6 "$servers"
# shellcheck source=/dev/null
. "$servers/servers.env"
# The tests learn the servers' ports and folders (as Wine names them, on drive Z:).
export VERLO_TEST_HTTP_PORT=$http_port VERLO_TEST_HTTP_ROOT="Z:$servers/www"
export VERLO_TEST_FTP_PORT=$ftp_port VERLO_TEST_FTP_ROOT="Z:$servers/ftp"

echo "== Windows tests under Wine"
ctest --test-dir "$build" --output-on-failure --timeout 300 -j "$(nproc)"
