#!/bin/sh
# Runs a program under the current X display and presses Return in every message box it
# shows (top-level windows titled "Error", " Error " or "Message"), until the program
# ends; exits with the program's status.
"$@" &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
    for window in $(xdotool search --onlyvisible --name '^( Error |Error|Message)$' 2>/dev/null); do
        xdotool key --window "$window" Return 2>/dev/null
    done
    sleep 0.3
done
wait "$pid"
