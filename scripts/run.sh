#!/usr/bin/env bash
# Installs what is missing, builds, and starts listar, optionally on a folder or a file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
exec "$root/build/listar" "$@"
