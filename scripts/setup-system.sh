#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when some are missing.
set -euo pipefail
PACKAGES=(
  build-essential cmake pkg-config ninja-build clang-format
  libwebkit2gtk-4.1-dev libgtk-3-dev libsqlite3-dev libbrotli-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth webkit2gtk-driver openbox wmctrl chromium sqlite3 curl
  fonts-dejavu-core
  qpdf poppler-utils epubcheck default-jre-headless libxml2-utils unzip pandoc
  libcurl4-openssl-dev libsecret-1-dev libsodium-dev minisign gnome-keyring dbus dbus-bin
  clang libclang-rt-14-dev xdotool x11-utils librsvg2-common
  hunspell-es libenchant-2-dev
  dpkg-dev lintian desktop-file-utils appstream librsvg2-bin fakeroot
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing Debian packages: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
