#!/usr/bin/env bash
# Opens the window when there is a display; otherwise says how to use serve mode instead.
set -u
bin="$1"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: Inkwarden's window cannot open here."
  echo "Start serve mode instead and open the address it prints in a browser:"
  echo "    $bin serve            (or: $bin serve --port 8080)"
  exit 1
fi
exec "$bin"
