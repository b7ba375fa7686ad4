#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that a commit builds to the same bytes twice: the stripped stub and verlo-pack as
# installed, a stub that verlo-pack builds from a job, and the Debian package. Each build
# starts from a fresh export of the commit in a folder of its own (so the builds' paths
# differ too), as a Release build without ccache. SOURCE_DATE_EPOCH is the commit's time
# unless it is set. Not part of scripts/test.sh: two whole builds take minutes.
# Usage: scripts/reproducible.sh [COMMIT]
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct "$commit")}
export CCACHE_DISABLE=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/job.ini" <<'JOB'
[Package]
Title=Reproducible
Skin=full
[Item1]
Url=http://127.0.0.1:9/tool.tar.gz
JOB

# build_once NAME: builds into $work/NAME and leaves there the files to compare.
build_once() {
    local tree=$work/$1
    mkdir -p "$tree/source"
    git archive "$commit" | tar -x -C "$tree/source"
    cmake -S "$tree/source" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$tree/build" -j "$(nproc)" >/dev/null
    cmake --install "$tree/build" --prefix "$tree/prefix" >/dev/null
    cpack -G DEB --config "$tree/build/CPackConfig.cmake" -B "$tree/out" >/dev/null
    "$tree/prefix/bin/verlo-pack" build "$work/job.ini" -o "$tree/setup"
    mkdir "$tree/compare"
    cp "$tree/prefix/libexec/verlo/verlo-stub" "$tree/prefix/bin/verlo-pack" "$tree/setup" \
        "$tree/out/"*.deb "$tree/compare/"
}

echo "reproducible: $commit, SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"
build_once first
build_once second
status=0
for file in "$work/first/compare/"*; do
    name=$(basename "$file")
    if cmp -s "$file" "$work/second/compare/$name"; then
        echo "same: $name ($(stat -c %s "$file") bytes, sha256 $(sha256sum <"$file" | cut -c1-16))"
    else
        echo "DIFFERENT: $name"
        cmp "$file" "$work/second/compare/$name" | head -n 1 || true
        status=1
    fi
done
exit "$status"
