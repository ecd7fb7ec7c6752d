#!/usr/bin/env bash
# Builds the Debian package: a release build (no test hooks), installed under /usr in a staging root, with
# its dependencies computed by dpkg-shlibdeps. Prints the path of the .deb. Usage: scripts/package.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath -m "${1:-build-package}")"
version="$(sed -n 's/^project(Inkwarden VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
arch="$(dpkg --print-architecture)"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DINKWARDEN_LOOPBACK_ENDPOINTS=OFF -DINKWARDEN_BUNDLE_TYPE=deb >/dev/null
cmake --build "$build" --target inkwarden inkwarden_icons

stage="$build/deb/inkwarden_${version}_${arch}"
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --strip >/dev/null

doc="$stage/usr/share/doc/inkwarden"
install -d -m 0755 "$doc"
install -m 0644 packaging/copyright "$doc/copyright"
gzip -9n -c >"$doc/changelog.gz" <<CHANGES
inkwarden ($version) stable; urgency=medium

  * Release $version.

 -- Brelvik <inkwarden@brelvik.com>  $(date -R -d @"${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}")
CHANGES
gzip -9n -f "$stage/usr/share/man/man1/inkwarden.1"

# dpkg-shlibdeps wants a debian/control beside it: give it one in a scratch folder.
scratch="$build/deb/shlibdeps"
rm -rf "$scratch" && mkdir -p "$scratch/debian"
printf 'Source: inkwarden\n\nPackage: inkwarden\nArchitecture: any\n' >"$scratch/debian/control"
depends="$(cd "$scratch" && dpkg-shlibdeps -O "$stage/usr/bin/inkwarden" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')"
[ -n "$depends" ] || { echo "package: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
chmod 0755 "$stage/usr/bin/inkwarden"
install -d -m 0755 "$stage/DEBIAN"
cat >"$stage/DEBIAN/control" <<CONTROL
Package: inkwarden
Version: $version
Architecture: $arch
Maintainer: Brelvik <inkwarden@brelvik.com>
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $depends
Recommends: hunspell-es
Section: editors
Priority: optional
Homepage: https://github.com/brelvik/inkwarden
Description: studio for writing novels and sagas
 Inkwarden keeps a library of novels and sagas, a chapter editor that counts
 words and saves itself, a daily writing goal and streak, a plot board,
 character sheets and a world encyclopedia. Everything stays on the
 writer's machine; the interface is in Spanish.
CONTROL

deb="$build/inkwarden_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
