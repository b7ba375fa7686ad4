#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Redraws the default skins into skins/classic and skins/full and refreshes their pictures
# in docs/ (main image, mask, the four faces one above the other, and a run-time preview).
# Run after changing skins/DefaultSkins.cpp or the painter, then commit what changed.
# Needs `convert` (Debian package imagemagick) for the pictures in docs/.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j 2 --target verlo-draw-skins
mkdir -p docs
build/verlo-draw-skins skins docs
for skin in classic full; do
    convert "skins/$skin/main.jpg" "docs/skin-$skin-main.png"
    convert "skins/$skin/mask.bmp" "docs/skin-$skin-mask.png"
    convert "skins/$skin/main.jpg" "skins/$skin/over.jpg" "skins/$skin/down.jpg" \
        "skins/$skin/disabled.jpg" -background '#0b0e13' -splice 0x8 -append \
        "docs/skin-$skin-faces.png"
done
