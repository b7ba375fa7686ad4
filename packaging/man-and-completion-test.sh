#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built man pages render without a groff warning, and the bash completion offers
# verlo-pack's commands and each command's options.
# Usage: man-and-completion-test.sh MAN_PAGE_FOLDER COMPLETION_FILE
set -euo pipefail
pages=$1
completion=$2

for page in verlo-pack verlo-stub; do
    warnings=$(groff -man -Tutf8 -ww -z "$pages/$page.1" 2>&1)
    [ -z "$warnings" ] || { echo "$page.1: $warnings"; exit 1; }
    rendered=$(MANWIDTH=80 man -l "$pages/$page.1" 2>/dev/null)
    grep -q "^NAME" <<<"$rendered" && grep -q "^ *$page - " <<<"$rendered" ||
        { echo "$page.1 does not render: $rendered"; exit 1; }
    echo "$page.1 renders ($(wc -l <<<"$rendered") lines)"
done

# shellcheck source=/dev/null
source "$completion"
complete_words() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _verlo_pack
    echo "${COMPREPLY[*]}"
}
expect() {
    local got
    got=$(complete_words "${@:2}")
    [ "$got" = "$1" ] || { echo "completing '${*:2}': '$got', expected '$1'"; exit 1; }
}
expect "build dump size fetch help --help -h --version" verlo-pack ""
expect "fetch" verlo-pack f
expect "--help" verlo-pack --h
expect "-o --stub --help" verlo-pack build -
expect "--ftp --user --password --type --help --size --threaded --lines" verlo-pack fetch -
expect "" verlo-pack size --user ""
expect "dump" verlo-pack help d
echo "the completion offers the commands and options"
