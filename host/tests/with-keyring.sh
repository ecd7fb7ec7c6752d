#!/bin/sh
# Runs a command on a private session bus with an unlocked GNOME Keyring of its own (Secret Service), as a
# desktop session would have. The keyring lives under $HOME; with --fresh-home, a throw-away home is made
# (and removed) for it. The command's exit status is the script's.
set -eu

if [ "${1:-}" = "--fresh-home" ]; then
  shift
  home=$(mktemp -d "${TMPDIR:-/tmp}/inkwarden-keyring-XXXXXX")
  export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache"
  status=0
  "$0" "$@" || status=$?
  rm -rf "$home"
  exit "$status"
fi

if [ -z "${INKWARDEN_KEYRING_BUS:-}" ]; then
  export INKWARDEN_KEYRING_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi

mkdir -p "$HOME"
printf 'inkwarden-test' | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
keyring=$!
trap 'kill "$keyring" 2>/dev/null || true; wait "$keyring" 2>/dev/null || true' EXIT

tries=0
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; do
  tries=$((tries + 1))
  if [ "$tries" -gt 200 ] || ! kill -0 "$keyring" 2>/dev/null; then
    echo "with-keyring: gnome-keyring-daemon did not start" >&2
    exit 1
  fi
  sleep 0.05
done

status=0
"$@" || status=$?
exit "$status"
