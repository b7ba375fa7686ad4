# SPDX-License-Identifier: MIT
# fish completion for verlo-pack: its commands, each command's options, and files or
# folders where a command takes them. packaging/man-and-completion-test.sh checks it
# against verlo-pack --help.

set -l commands build check dump size fetch help
set -l no_command "not __fish_seen_subcommand_from $commands"

complete -c verlo-pack -f
complete -c verlo-pack -n $no_command -a build -d "Build a stub with the job's package"
complete -c verlo-pack -n $no_command -a check -d "Check a job and ask each server for its file's size"
complete -c verlo-pack -n $no_command -a dump -d "Show what a stub or a bare package holds"
complete -c verlo-pack -n $no_command -a size -d "Ask the server for a file's size"
complete -c verlo-pack -n $no_command -a fetch -d "Download one file as a stub would"
complete -c verlo-pack -n $no_command -a help -d "List the commands or show a command's options"
complete -c verlo-pack -n $no_command -s h -l help -d "Show the usage"
complete -c verlo-pack -n $no_command -l version -d "Show the version"

complete -c verlo-pack -n "__fish_seen_subcommand_from build check dump size fetch" -l help -d "Show the command's usage and options"

complete -c verlo-pack -n "__fish_seen_subcommand_from build" -s o -r -F -d "The stub to write"
complete -c verlo-pack -n "__fish_seen_subcommand_from build" -l stub -r -F -d "The stub to copy"
complete -c verlo-pack -n "__fish_seen_subcommand_from build check" -k -a "(__fish_complete_suffix .ini)"
complete -c verlo-pack -n "__fish_seen_subcommand_from dump" -F

complete -c verlo-pack -n "__fish_seen_subcommand_from size fetch" -l ftp -d "Speak passive FTP instead of HTTP/1.0"
complete -c verlo-pack -n "__fish_seen_subcommand_from size fetch" -l user -x -d "The login name"
complete -c verlo-pack -n "__fish_seen_subcommand_from size fetch" -l password -x -d "The login password"
complete -c verlo-pack -n "__fish_seen_subcommand_from size fetch" -l type -x -a "I A" -d "The FTP transfer type"
complete -c verlo-pack -n "__fish_seen_subcommand_from fetch" -l size -x -d "The expected size in bytes"
complete -c verlo-pack -n "__fish_seen_subcommand_from fetch" -l threaded -d "Run the download on a worker thread"
complete -c verlo-pack -n "__fish_seen_subcommand_from fetch" -l lines -d "Print every progress line also on a terminal"
complete -c verlo-pack -n "__fish_seen_subcommand_from fetch" -a "(__fish_complete_directories)"

complete -c verlo-pack -n "__fish_seen_subcommand_from help" -a "$commands"
