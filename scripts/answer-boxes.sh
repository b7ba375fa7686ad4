#!/bin/sh
# SPDX-License-Identifier: MIT
# answer-boxes.sh [--shot PNG] PROGRAM [ARGS...]
# Runs a program on the current X display and presses Return in every message box it
# shows (top-level windows titled "Error", " Error " or "Message") until the program
# ends, then exits with the program's status. With --shot, the screen is first saved as
# PNG (with verlo-screenshot next to this script's build) when the first box appears.
# GTK takes the key press only as a core input event: run the program with
# GDK_CORE_DEVICE_EVENTS=1.
shot=""
if [ "$1" = "--shot" ]; then
    shot=$2
    shift 2
fi
here=$(cd "$(dirname "$0")" && pwd)
"$@" &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
    for window in $(xdotool search --onlyvisible --name '^( Error |Error|Message)$' 2>/dev/null); do
        if [ -n "$shot" ]; then
            sleep 0.5
            "$here/../build/verlo-screenshot" "$shot" || true
            shot=""
        fi
        xdotool key --window "$window" Return 2>/dev/null
    done
    sleep 0.3
done
wait "$pid"
