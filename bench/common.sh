# SPDX-License-Identifier: MIT
# Sourced by the bench scripts: a check that the tools a bench runs are installed, a free
# port on 127.0.0.1, and a private nginx that serves a folder from one, stopped by stop_nginx.
#   need_tools TOOL...              stops the bench, naming the first tool that is missing
#   port=$(free_port)
#   start_nginx WORK PORT [EXTRA]   serves WORK/www on PORT; EXTRA is more nginx
#                                   configuration inside http { } (another server block)
#   stop_nginx WORK

need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "bench: $tool is missing (scripts/setup.sh)"; exit 1; }
    done
}

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

start_nginx() {
    local work=$1 port=$2 extra=${3:-}
    mkdir -p "$work/logs"
    chmod 755 "$work" "$work/www" # nginx workers read the files as another user
    cat >"$work/nginx.conf" <<CONF
daemon on;
worker_processes 1;
pid $work/nginx.pid;
error_log $work/logs/error.log;
events { worker_connections 256; }
http {
    access_log off;
    client_body_temp_path $work/logs;
    server { listen 127.0.0.1:$port; root $work/www; }
$extra
}
CONF
    /usr/sbin/nginx -c "$work/nginx.conf" -p "$work"
    for _ in $(seq 50); do curl -s -o /dev/null "http://127.0.0.1:$port/" && break; sleep 0.1; done
}

stop_nginx() {
    [ -f "$1/nginx.pid" ] && kill "$(cat "$1/nginx.pid")" 2>/dev/null || true
}
