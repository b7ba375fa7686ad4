#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs every Debian package that building, testing and the demo need. Idempotent:
# it only calls apt-get when a package is missing.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    clang libclang-rt-14-dev clang-format
    libgtest-dev libgmock-dev libbenchmark-dev
    libglib2.0-dev libgtk-3-dev libcairo2-dev libpango1.0-dev libgdk-pixbuf-2.0-dev libfontconfig-dev
    fonts-liberation fonts-liberation2 fonts-dejavu-core
    libssl-dev openssl
    nginx-light python3 python3-pyftpdlib tinyproxy
    xvfb xauth x11-utils xdotool
    dbus at-spi2-core python3-pyatspi python3-gi
    scdoc groff-base man-db dpkg-dev zsh fish
    reuse lintian
    curl wget time strace
    imagemagick
)

"$(dirname "$0")/install-missing.sh" "${PACKAGES[@]}"
