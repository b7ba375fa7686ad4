#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Refreshes the pictures of the password dialog and the about box in docs/
# (dialog-password.png, dialog-about.png) on a private Xvfb. Run after changing the
# dialogs' resources or the icon, then commit what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j 2 --target verlo-dialog-shots
mkdir -p docs
xvfb-run -a -s '-screen 0 1024x768x24' build/verlo-dialog-shots docs
