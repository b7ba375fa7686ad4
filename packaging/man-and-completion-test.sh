#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built man pages render without a groff warning and name every command, and the
# bash, zsh and fish completions offer every command and option that verlo-pack --help
# and verlo-pack help COMMAND name.
# Usage: man-and-completion-test.sh MAN_PAGE_FOLDER COMPLETION_FOLDER VERLO_PACK
set -euo pipefail
pages=$1
completions=$2
pack=$3

# The commands under "Commands:" in --help, and help; the options each one's usage line
# names, and --help, which every command takes.
mapfile -t commands < <("$pack" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z]\{1,\}\) .*/\1/p')
commands+=(help)
[ "${#commands[@]}" -gt 1 ] || { echo "no commands in verlo-pack --help"; exit 1; }
top_options=$("$pack" --help | grep -oE -- '(^| |\[|\|)--?[a-z]+' | tr -d ' [|' | sort -u)
options_of() {
    [ "$1" = help ] && return
    { "$pack" help "$1" | head -n 1 | grep -oE -- '(^| |\[)--?[a-z]+' | tr -d ' ['; echo --help; } |
        sort -u
}
failures=0
missing() {
    echo "$1: $2 is missing"
    failures=$((failures + 1))
}

for page in verlo-pack verlo-stub; do
    warnings=$(groff -man -Tutf8 -ww -z "$pages/$page.1" 2>&1)
    [ -z "$warnings" ] || { echo "$page.1: $warnings"; exit 1; }
    rendered=$(MANWIDTH=80 man -l "$pages/$page.1" 2>/dev/null)
    grep -q "^NAME" <<<"$rendered" && grep -q "^ *$page - " <<<"$rendered" ||
        { echo "$page.1 does not render: $rendered"; exit 1; }
    echo "$page.1 renders ($(wc -l <<<"$rendered") lines)"
done
rendered=$(MANWIDTH=200 man -l "$pages/verlo-pack.1" 2>/dev/null)
for command in "${commands[@]}"; do
    grep -q "^ *verlo-pack $command\b" <<<"$rendered" || missing "verlo-pack.1's synopsis" "$command"
done

# bash: the completion function run on the words typed so far.
# shellcheck source=/dev/null
source "$completions/verlo-pack.bash"
bash_complete() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _verlo_pack
    echo "${COMPREPLY[*]}"
}
# fish: its own completion of a command line.
fish_complete() {
    fish --no-config -c "source '$completions/verlo-pack.fish'; complete -C '$*'" | cut -f 1 |
        tr '\n' ' '
}
# zsh: completing needs a terminal, so the function's text is checked instead: every
# command in its list, every option in its command's branch (the server options are
# shared by size and fetch).
zsh_command_text() {
    sed -n "/^        $1)\$/,/;;\$/p" "$completions/_verlo-pack"
    case $1 in size | fetch) sed -n '/server_options=(/,/^    )$/p' "$completions/_verlo-pack" ;; esac
}
offers() {
    grep -qw -- "$2" <<<" $1 "
}

for shell in bash fish; do
    offered=$("${shell}_complete" verlo-pack "")
    for word in "${commands[@]}"; do
        offers "$offered" "$word" || missing "$shell completing 'verlo-pack '" "$word"
    done
    offered=$("${shell}_complete" verlo-pack -)
    for word in $top_options; do
        offers "$offered" "$word" || missing "$shell completing 'verlo-pack -'" "$word"
    done
    offered=$("${shell}_complete" verlo-pack help "")
    for word in "${commands[@]}"; do
        offers "$offered" "$word" || missing "$shell completing 'verlo-pack help '" "$word"
    done
    for command in "${commands[@]}"; do
        offered=$("${shell}_complete" verlo-pack "$command" -)
        for option in $(options_of "$command"); do
            offers "$offered" "$option" || missing "$shell completing 'verlo-pack $command -'" "$option"
        done
    done
done
# An option as _arguments takes it: '--opt[...]', '(- *)--opt[...]' or {-h,--opt}'[...]'.
zsh_offers() {
    grep -qE -- "['),{]$2[[},]" <<<"$1"
}
zsh -n "$completions/_verlo-pack" || { echo "_verlo-pack is no zsh script"; exit 1; }
for command in "${commands[@]}"; do
    grep -qE "^        [\"']$command:" "$completions/_verlo-pack" || missing "zsh's command list" "$command"
    for option in $(options_of "$command"); do
        zsh_offers "$(zsh_command_text "$command")" "$option" ||
            missing "zsh completing 'verlo-pack $command -'" "$option"
    done
done
top_text=$(sed -n '/_arguments -C/,/->argument/p' "$completions/_verlo-pack")
for option in $top_options; do
    zsh_offers "$top_text" "$option" || missing "zsh completing 'verlo-pack -'" "$option"
done

# What each completion offers beyond the lists, as a user meets it.
expect() {
    local got
    got=$(bash_complete "${@:2}")
    [ "$got" = "$1" ] || { echo "bash completing '${*:2}': '$got', expected '$1'"; exit 1; }
}
expect "fetch" verlo-pack f
expect "--help" verlo-pack --h
expect "" verlo-pack size --user ""
expect "dump" verlo-pack help d
[ "$failures" -eq 0 ] || exit 1
echo "the completions offer the ${#commands[@]} commands and their options"
