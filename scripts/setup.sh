#!/bin/sh
# Installs what the planner needs on a fresh Debian 12 machine; quiet and quick when all is there.
set -e
PKGS="qt6-base-dev libqt6opengl6-dev libqt6openglwidgets6 qt6-base-dev-tools libqt6sql6-sqlite
qt6-qpa-plugins libgl-dev libgl1-mesa-dri libsqlite3-dev libjpeg62-turbo-dev lib3ds-dev libglm-dev
xvfb xauth cmake ninja-build g++ clang pkg-config libgtest-dev libbenchmark-dev imagemagick"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends $missing
