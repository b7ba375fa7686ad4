#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# cpack -G DEB makes verlo_VERSION_amd64.deb with its dependencies; the package,
# extracted into a scratch root, builds a stub that reads its package.
# Usage: debian-package-test.sh BUILD_DIR VERSION
set -euo pipefail
build=$(realpath "$1")
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null
deb=$scratch/out/verlo_${version}_amd64.deb
[ -f "$deb" ] || { echo "no $(basename "$deb") in: $(ls "$scratch/out")"; exit 1; }

fields=$(dpkg-deb -I "$deb")
echo "$fields" | grep -E '^ (Package|Version|Architecture|Depends):'
field() { sed -n "s/^ $1: //p" <<<"$fields"; }
[ "$(field Package)" = verlo ] && [ "$(field Version)" = "$version" ] &&
    [ "$(field Architecture)" = amd64 ] || { echo "wrong package fields"; exit 1; }
for library in libc6 libstdc++6 libglib2.0-0 libgtk-3-0 libcairo2 libpango-1.0-0; do
    grep -q "\b$library\b" <<<"$(field Depends)" || { echo "Depends lacks $library"; exit 1; }
done

root=$scratch/root
dpkg-deb -x "$deb" "$root"
[ "$("$root/usr/bin/verlo-pack" --version)" = "verlo-pack $version" ]
cat >"$scratch/job.ini" <<'JOB'
[Package]
Title=From the package
Skin=full
[Item1]
Url=http://127.0.0.1:9/tool.tar.gz
JOB
"$root/usr/bin/verlo-pack" build "$scratch/job.ini" -o "$scratch/setup"
info=$(env -u DISPLAY -u WAYLAND_DISPLAY "$scratch/setup" --info)
grep -qx 'Title: From the package' <<<"$info" || { echo "--info: $info"; exit 1; }
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes; a stub built from it runs"
