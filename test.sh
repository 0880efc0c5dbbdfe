#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL on loopback,
# runs every test on SQLite and PostgreSQL, stops the server and exits with the
# tests' status.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
cd "$root"
scripts/install-deps.sh
scripts/build.sh

pgdir="$(mktemp -d /tmp/trelvanto-pg.XXXXXX)"
chmod 755 "$pgdir"
cleanup() { scripts/pg-throwaway.sh stop "$pgdir" || true; rm -rf "$pgdir"; }
trap cleanup EXIT INT TERM
eval "$(scripts/pg-throwaway.sh start "$pgdir")"
echo "PostgreSQL test cluster: $TRELVANTO_PG"

status=0
ctest --test-dir build --output-on-failure --parallel "$(nproc)" || status=$?
exit $status
