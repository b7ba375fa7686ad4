#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the servers the Windows transfer tests download from: a test process under Wine
# cannot start Linux programs itself. serve-for-wine.sh FOLDER starts a private nginx (on
# 127.0.0.1 and ::1) and a pyftpdlib (user anna, password s3cret, on 127.0.0.1) on free
# ports, serving
# FOLDER/www and FOLDER/ftp, waits until both accept connections and writes
# FOLDER/servers.env: the exports that tell the tests their ports and folders (as Wine
# names them, on drive Z:) and the servers' process ids. Kill those to stop them.
set -euo pipefail
folder=$(realpath "$1")
mkdir -p "$folder/www" "$folder/ftp"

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
    echo "serve-for-wine.sh: the server on port $port did not start:" >&2
    cat "$log" >&2
    kill "${pids[@]}" 2>/dev/null || true
    return 1
}

http_port=$(free_port)
user=
if [ "$(id -u)" = 0 ]; then
    # Workers of a root nginx would otherwise run as nobody, who cannot read the folder.
    user="user root root;"
fi
cat >"$folder/nginx.conf" <<CONF
daemon off;
master_process off;
worker_processes 1;
pid $folder/nginx.pid;
error_log $folder/error.log;
$user
events { worker_connections 64; }
http {
    access_log off;
    client_body_temp_path $folder/client_body;
    proxy_temp_path $folder/proxy;
    fastcgi_temp_path $folder/fastcgi;
    uwsgi_temp_path $folder/uwsgi;
    scgi_temp_path $folder/scgi;
    default_type application/octet-stream;
    server {
        listen 127.0.0.1:$http_port;
        listen [::1]:$http_port;
        root $folder/www;
    }
}
CONF
/usr/sbin/nginx -q -p "$folder/" -c "$folder/nginx.conf" -e "$folder/error.log" \
    </dev/null >"$folder/nginx.log" 2>&1 &
http_pid=$!
pids+=("$http_pid")
wait_listening "$http_pid" "$http_port" "$folder/error.log"

ftp_port=$(free_port)
/usr/bin/python3 -m pyftpdlib -i 127.0.0.1 -p "$ftp_port" -d "$folder/ftp" -u anna -P s3cret -w \
    </dev/null >"$folder/ftp.log" 2>&1 &
ftp_pid=$!
pids+=("$ftp_pid")
wait_listening "$ftp_pid" "$ftp_port" "$folder/ftp.log"

cat >"$folder/servers.env" <<ENV
export VERLO_TEST_HTTP_PORT=$http_port VERLO_TEST_HTTP_ROOT='Z:$folder/www'
export VERLO_TEST_FTP_PORT=$ftp_port VERLO_TEST_FTP_ROOT='Z:$folder/ftp'
server_pids="$http_pid $ftp_pid"
ENV
