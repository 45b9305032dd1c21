#!/bin/sh
# Installs what the planner needs on a fresh Debian 12 machine; quiet and quick when all is there.
# setup.sh [build folder]: the tests' glTF validator (npm) goes into <build folder>/npm.
set -e
BUILD="${1:-build}"
PKGS="qt6-base-dev libqt6opengl6-dev libqt6openglwidgets6 qt6-base-dev-tools libqt6sql6-sqlite
qt6-qpa-plugins libgl-dev libgl1-mesa-dri libsqlite3-dev libjpeg62-turbo-dev lib3ds-dev libglm-dev
xvfb xauth cmake ninja-build g++ clang pkg-config libgtest-dev libbenchmark-dev imagemagick
qt6-svg-dev libtinygltf-dev libembree-dev dpkg-dev file desktop-file-utils shared-mime-info x11-utils poppler-utils nodejs
qt6-translations-l10n python3-ezdxf librecad"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# Some Node.js builds bring npm along and conflict with Debian's package of it.
command -v npm >/dev/null 2>&1 || missing="$missing npm"
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
# Khronos' glTF validator checks the 3D models the tests export.
if [ ! -d "$BUILD/npm/node_modules/gltf-validator" ]; then
  echo "Installing the glTF validator into $BUILD/npm"
  npm install --silent --no-audit --no-fund --prefix "$BUILD/npm" gltf-validator
fi
