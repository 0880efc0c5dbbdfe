#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo site database when it is
# absent (or brings an existing one up to date) and starts the client.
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
elif [ -x "$admin" ]; then
    # A demo site made by an earlier build gets the schema steps added since.
    "$admin" migrate --sqlite "$site"
fi

# The client finds its site through Ayarlar.ini beside the program; point a fresh build at the
# demo site (an existing Ayarlar.ini is left as it is).
ini="build/src/Ayarlar.ini"
if [ ! -f "$ini" ]; then
    printf '[Connect]\nBackend=sqlite\nDatabase=%s\n' "$site" > "$ini"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: start the client with  xvfb-run ./run.sh" >&2
    exit 1
fi
exec build/src/trelvanto "$@"
