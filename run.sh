#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo site database when it is
# absent and starts the client.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
cd "$root"
scripts/install-deps.sh
scripts/build.sh

admin="build/src/trelvanto-admin"
site="$root/demo/trelvanto.db"
if [ -x "$admin" ] && [ ! -f "$site" ]; then
    mkdir -p "$root/demo"
    echo "Demo sitesi hazırlanıyor / creating the demo site: $site"
    "$admin" init --sqlite "$site"
    "$admin" seed --sqlite "$site"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: start the client with  xvfb-run ./run.sh" >&2
    exit 1
fi
exec build/src/trelvanto "$@"
