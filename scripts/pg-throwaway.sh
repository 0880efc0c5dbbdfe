#!/usr/bin/env bash
# A throwaway PostgreSQL 15 cluster on a free loopback port, for the tests.
#   pg-throwaway.sh start DIR   creates and starts a cluster in DIR (an empty
#                               folder) and prints the variables to export
#   pg-throwaway.sh stop DIR    stops it
# PostgreSQL refuses to run as root, so as root the cluster runs as the
# unprivileged "postgres" account. The password is random per cluster and
# reaches clients through a password file (PGPASSFILE), never the command line.
set -euo pipefail
cmd="${1:?start|stop}"
dir="${2:?folder}"
bin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
as_owner=()
if [ "$(id -u)" -eq 0 ]; then as_owner=(runuser -u postgres --); fi

case "$cmd" in
start)
    mkdir -p "$dir/data" "$dir/run"
    password="$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"
    printf '%s\n' "$password" > "$dir/pwfile"
    port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
    if [ "$(id -u)" -eq 0 ]; then chown -R postgres "$dir/data" "$dir/run" "$dir/pwfile"; fi
    "${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U trelvanto --pwfile="$dir/pwfile" \
        --auth-local=scram-sha-256 --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log"
    rm -f "$dir/pwfile"
    # No autovacuum: every test makes and drops its own schema, and a worker analysing a fresh
    # table can deadlock with a parallel test's migration.
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/run/server.log" -w start -o \
        "-c listen_addresses=127.0.0.1 -p $port -k $dir/run -c fsync=off -c autovacuum=off -c max_connections=200" >/dev/null
    printf '127.0.0.1:%s:*:trelvanto:%s\n' "$port" "$password" > "$dir/pgpass"
    chmod 600 "$dir/pgpass"
    # The workstations' role for the suites that run the product under least privilege: a
    # login without rights of its own; each test's schema grants it the client's rights.
    client_password="$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"
    printf '127.0.0.1:%s:*:trelvanto_client:%s\n' "$port" "$client_password" >> "$dir/pgpass"
    PGPASSFILE="$dir/pgpass" "$bin/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" \
        -U trelvanto -d postgres >/dev/null <<SQL
\\set pw '$client_password'
CREATE ROLE trelvanto_client LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE PASSWORD :'pw';
SQL
    echo "export PGPASSFILE='$dir/pgpass'"
    echo "export TRELVANTO_PG_CLIENT_ROLE='trelvanto_client'"
    echo "export TRELVANTO_PG='host=127.0.0.1 port=$port user=trelvanto dbname=postgres'"
    ;;
stop)
    if [ -f "$dir/data/postmaster.pid" ]; then
        "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
    fi
    ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
