#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine in the given prefix: wine-run.sh PREFIX PROGRAM [ARGS].
# The prefix's wineserver is started first, detached from this program's output: started by
# wine itself it would inherit that output and hold it open for seconds after the program
# ends, and CTest waits for the output to close. Set WINEDEBUG to see Wine's messages.
# Mono and Gecko are left out: the programs need neither, and a new prefix would ask to
# install them.
set -eu
WINEPREFIX=$1
shift
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
wineserver -p5 </dev/null >/dev/null 2>&1 || true
exec wine "$@"
