#!/bin/sh
# Installs what the benchmarks compare against (OpenCV's image filters for the blur); the planner and
# its tests do not need it. Run it before configuring when the blur comparison is wanted.
set -e
PKGS="libopencv-imgproc-dev"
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
