#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a private Xvfb and stops the server after it. The server picks a free
# display number itself (-displayfd) and tells it once it takes connections, so two at
# once never share a display, and none takes one that another program holds.
# Usage: with-xvfb.sh COMMAND [ARGUMENT...]
set -euo pipefail

folder=$(mktemp -d)
xvfb=
finish() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$folder"
}
trap finish EXIT
mkfifo "$folder/display"
# -noreset keeps the server from resetting itself each time its last client goes, a reset
# that refuses a client connecting meanwhile.
Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp \
    3>"$folder/display" 2>"$folder/log" &
xvfb=$!
number=
read -r number <"$folder/display" || true
if [ -z "$number" ]; then
    cat "$folder/log" >&2
    echo "with-xvfb.sh: Xvfb did not start; install the xvfb package." >&2
    exit 1
fi
status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
