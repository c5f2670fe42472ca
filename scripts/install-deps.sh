#!/bin/sh
# Installs every Debian package that building and testing tovra needs.
# Idempotent: prints nothing and changes nothing when all are present.
set -e
PACKAGES="build-essential cmake ninja-build python3 ccache git
libgmp-dev libsymfpu-dev libflint-dev libflint-arb-dev libcalcium-dev
libcadical-dev googletest libgtest-dev libbenchmark-dev
openjdk-17-jdk-headless junit5"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing >/dev/null
