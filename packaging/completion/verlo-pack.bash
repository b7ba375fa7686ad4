# SPDX-License-Identifier: MIT
# bash completion for verlo-pack: its commands, each command's options, and files or
# folders where a command takes them. packaging/man-and-completion-test.sh checks it
# against verlo-pack --help.

_verlo_pack() {
    local cur prev commands
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    commands="build check dump size fetch help"

    if [ "$COMP_CWORD" -eq 1 ]; then
        mapfile -t COMPREPLY < <(compgen -W "$commands --help -h --version" -- "$cur")
        return
    fi
    local server_options="--ftp --user --password --type --help"
    case ${COMP_WORDS[1]} in
    build | check)
        case $prev in
        -o | --stub)
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            return
            ;;
        esac
        local options="--help"
        [ "${COMP_WORDS[1]}" = build ] && options="-o --stub --help"
        if [[ $cur == -* ]]; then
            mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -f -X '!*.ini' -- "$cur"; compgen -d -- "$cur")
        fi
        ;;
    dump)
        if [[ $cur == -* ]]; then
            mapfile -t COMPREPLY < <(compgen -W "--help" -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        fi
        ;;
    size)
        case $prev in
        --user | --password | --type) return ;;
        esac
        mapfile -t COMPREPLY < <(compgen -W "$server_options" -- "$cur")
        ;;
    fetch)
        case $prev in
        --user | --password | --type | --size) return ;;
        esac
        if [[ $cur == -* ]]; then
            mapfile -t COMPREPLY < <(compgen -W "$server_options --size --threaded --lines" -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -d -- "$cur")
        fi
        ;;
    help)
        [ "$COMP_CWORD" -eq 2 ] && mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
        ;;
    esac
}
complete -F _verlo_pack verlo-pack
