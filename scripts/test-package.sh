#!/usr/bin/env bash
# Builds the Debian package and checks it as a distribution would: lintian shows no error, the files
# install into a scratch root, the desktop entry and AppStream metadata validate, the installed program runs.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "test-package: FAIL: $*" >&2; exit 1; }

deb="$(scripts/package.sh "${1:-build-package}" | tail -n 1)"
[ -f "$deb" ] || fail "no package was built"
echo "test-package: built $deb"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
for f in usr/bin/inkwarden \
         usr/share/applications/com.brelvik.inkwarden.desktop \
         usr/share/metainfo/com.brelvik.inkwarden.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/com.brelvik.inkwarden.svg \
         usr/share/icons/hicolor/48x48/apps/com.brelvik.inkwarden.png \
         usr/share/icons/hicolor/256x256/apps/com.brelvik.inkwarden.png \
         usr/share/man/man1/inkwarden.1.gz \
         usr/share/doc/inkwarden/copyright; do
  [ -e "$root/$f" ] || fail "the package lacks /$f"
done
desktop-file-validate "$root/usr/share/applications/com.brelvik.inkwarden.desktop" || fail "desktop entry"
grep -qx 'Exec=inkwarden' "$root/usr/share/applications/com.brelvik.inkwarden.desktop" || fail "desktop entry does not start the program"
appstreamcli validate --no-net "$root/usr/share/metainfo/com.brelvik.inkwarden.metainfo.xml" >/dev/null || fail "AppStream metadata"
version="$("$root/usr/bin/inkwarden" --version)"
[ "$version" = "$(dpkg-deb -f "$deb" Version)" ] || fail "installed program says version '$version'"
depends="$(dpkg-deb -f "$deb" Depends)"
case "$depends" in *libwebkit2gtk-4.1*libsqlite3* | *libsqlite3*libwebkit2gtk-4.1*) ;; *) fail "dependencies look wrong: $depends" ;; esac

lintian_out="$(lintian --tag-display-limit 0 "$deb" 2>&1 || true)"
echo "$lintian_out" | sed 's/^/  lintian: /'
if echo "$lintian_out" | grep -q '^E: '; then fail "lintian reports errors"; fi
echo "test-package: ok (version $version; depends: $depends)"
