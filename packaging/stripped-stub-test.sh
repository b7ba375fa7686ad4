#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# strip after building drops a stub's package: dump must say so and say what to do
# instead. Once with the unstripped stub of the build tree, once with a stub stripped
# before building (then stripping again leaves the stub's length exactly).
# Usage: stripped-stub-test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cat >"$scratch/job.ini" <<'JOB'
[Package]
Title=Stripped later
Skin=classic
ListMode=2
[Item1]
Url=http://127.0.0.1:9/tool.tar.gz
JOB
strip --strip-all "$build/verlo-stub" -o "$scratch/stripped-stub"

for stub in "$build/verlo-stub" "$scratch/stripped-stub"; do
    "$build/verlo-pack" build "$scratch/job.ini" -o "$scratch/setup" --stub "$stub"
    "$build/verlo-pack" dump "$scratch/setup" >/dev/null
    strip --strip-all "$scratch/setup"
    status=0
    "$build/verlo-pack" dump "$scratch/setup" >/dev/null 2>"$scratch/error" || status=$?
    echo "$(basename "$stub"), stripped after building: $(cat "$scratch/error")"
    [ "$status" -eq 1 ] || { echo "dump ended with $status, not 1"; exit 1; }
    grep -q 'probably by strip. Strip the stub before building, never after' "$scratch/error"
done
