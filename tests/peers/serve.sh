#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts a private nginx and a pyftpdlib on free ports of 127.0.0.1 for programs that
# cannot start them themselves: the Windows tests under Wine (scripts/windows.sh) and
# the demo (scripts/demo.sh). serve.sh [--ipv6] FOLDER serves FOLDER/www over HTTP, with
# --ipv6 on ::1 as well, and FOLDER/ftp over FTP (user anna, password s3cret, who may
# write), waits until both accept connections and writes FOLDER/servers.env: shell
# variables http_port, ftp_port, ftp_user, ftp_password and server_pids, the servers'
# process ids. Kill those to stop them.
set -euo pipefail
ipv6=0
if [ "${1:-}" = --ipv6 ]; then
    ipv6=1
    shift
fi
folder=$(realpath "$1")
mkdir -p "$folder/www" "$folder/ftp"
ftp_user=anna
ftp_password=s3cret

free_port() {
    /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# The servers started so far; stopped again when another does not start.
pids=()

# Waits until something accepts connections on the port of 127.0.0.1 while the process
# runs; fails with its log, stopping the servers, when it ends first or does not listen
# within 30 s.
wait_listening() {
    local pid=$1 port=$2 log=$3
    for _ in $(seq 300); do
        if ! kill -0 "$pid" 2>/dev/null; then
            break
        fi
        if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            return 0
        fi
        sleep 0.1
    done
    echo "serve.sh: the server on port $port did not start:" >&2
    cat "$log" >&2
    kill "${pids[@]}" 2>/dev/null || true
    return 1
}

# Writes FOLDER/nginx.conf from the configuration the test fixture uses as well.
write_nginx_config() {
    local port=$1 user="" server="listen 127.0.0.1:$1;"
    if [ "$(id -u)" = 0 ]; then
        user="user root root;"
    fi
    if [ "$ipv6" = 1 ]; then
        server+=" listen [::1]:$port;"
    fi
    local config
    config=$(<"$(dirname "$0")/nginx.conf.in")
    config=${config//@PREFIX@/"$folder"}
    config=${config//@USER@/"$user"}
    config=${config//@SERVER@/"$server"}
    printf '%s\n' "$config" >"$folder/nginx.conf"
}

http_port=$(free_port)
write_nginx_config "$http_port"
/usr/sbin/nginx -q -p "$folder/" -c "$folder/nginx.conf" -e "$folder/error.log" \
    </dev/null >"$folder/nginx.log" 2>&1 &
http_pid=$!
pids+=("$http_pid")
wait_listening "$http_pid" "$http_port" "$folder/error.log"

ftp_port=$(free_port)
/usr/bin/python3 -m pyftpdlib -i 127.0.0.1 -p "$ftp_port" -d "$folder/ftp" \
    -u "$ftp_user" -P "$ftp_password" -w </dev/null >"$folder/ftp.log" 2>&1 &
ftp_pid=$!
pids+=("$ftp_pid")
wait_listening "$ftp_pid" "$ftp_port" "$folder/ftp.log"

cat >"$folder/servers.env" <<ENV
http_port=$http_port
ftp_port=$ftp_port
ftp_user=$ftp_user
ftp_password=$ftp_password
server_pids="$http_pid $ftp_pid"
ENV
