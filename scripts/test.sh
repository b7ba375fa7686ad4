#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, checks the formatting, builds and runs every test: once as a normal build, once
# with ASan+UBSan, the tests of the threaded parts (platform, transfer, app) once more with
# ThreadSanitizer, then a short run of each fuzz target, a release build, and last the
# Windows build with its tests under Wine. Warnings are errors in every build.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=$(nproc)

echo "== formatting (clang-format)"
# Every C++ file is checked, not only the changed ones: it takes a second, and a clean
# clone has no base to tell what changed.
git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror
echo "== licence lines"
# REUSE-IgnoreStart (the pattern is no licence of this script)
unlicensed=$(git ls-files '*.h' '*.cpp' '*.c' '*.sh' '*.py' '*.cmake' '*CMakeLists.txt' |
    xargs grep -L 'SPDX-License-Identifier: MIT' || true)
# REUSE-IgnoreEnd
if [ -n "$unlicensed" ]; then
    echo "these files lack the SPDX-License-Identifier line:"
    echo "$unlicensed"
    exit 1
fi

echo "== copyright and licence of every file (reuse lint)"
# The files that cannot carry a comment are covered by .reuse/dep5. About 10 s.
report=$(reuse lint 2>&1) || { echo "$report"; exit 1; }

echo "== build (build/)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERLO_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
echo "== tests"
ctest --test-dir build --output-on-failure --timeout 900 -j "$jobs"

echo "== Debian package (build/verlo_*.deb) checked by lintian"
# What a Debian maintainer would check: no error and no warning. (lintian --display-info
# adds notes that stay: no hardening flags, which a Debian build takes from dpkg-buildflags;
# LICENSE beside the copyright file, which other installs need; the stub's page without a
# command of that name; and the program's texts "occured".) About 30 s.
cpack -G DEB --config build/CPackConfig.cmake >/dev/null
version=$(build/verlo-pack --version | cut -d' ' -f2)
lintian --fail-on error,warning "build/verlo_${version}_amd64.deb"

echo "== build with ASan+UBSan (build-asan/)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVERLO_SANITIZE=ON -DVERLO_WERROR=ON \
    >/dev/null
cmake --build build-asan -j "$jobs"
echo "== tests with ASan+UBSan"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure --timeout 900 -j "$jobs"

echo "== build with ThreadSanitizer (build-tsan/): platform, transfer and app tests"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERLO_TSAN=ON \
    -DVERLO_WERROR=ON >/dev/null
cmake --build build-tsan -j "$jobs" --target platform_tests transfer_tests app_tests
echo "== tests with ThreadSanitizer"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/support/tsan.supp" \
    ctest --test-dir build-tsan --output-on-failure --timeout 900 -j "$jobs" -L threads

echo "== fuzz (build-fuzz/)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVERLO_FUZZ=ON -DVERLO_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_targets
for target in build-fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    echo "-- $(basename "$target")"
    corpus=$(mktemp -d)
    "$target" -max_total_time=5 -print_final_stats=0 "$corpus" fuzz/corpus/"$(basename "$target")" \
        2>&1 | tail -n 2
    rm -rf "$corpus"
done
echo "== release build (build-release/): what a vendor ships, with warnings as errors"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVERLO_WERROR=ON >/dev/null
cmake --build build-release -j "$jobs"
echo "== Windows build (build-windows/), its tests under Wine"
scripts/windows.sh

echo "== all tests passed"
