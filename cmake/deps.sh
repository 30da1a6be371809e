#!/usr/bin/env bash
# Installs the distribution packages the build and the tests need, only when one is missing (ccache keeps
# compiled objects between builds and clones; the build uses it when it is there). The tests of the end of
# a desktop session run the program under a virtual X server (xvfb) with a real session manager (xsm, with
# iceauth), driven by xdotool and xwininfo; the program takes the errors of its connection to the session
# manager itself (libice-dev). A modal box reads the X server's clock (libxcb1-dev, libxcb-sync-dev); its
# test runs a window manager (openbox) for the title bar's close button and Alt+F4.
set -euo pipefail
pacotes=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase libfbclient2
         firebird-dev firebird3.0-server-core firebird3.0-utils firebird3.0-server libsimpleini-dev
         libquazip1-qt6-dev libfreexl-dev libgl-dev libice-dev libxcb1-dev libxcb-sync-dev
         qt6-translations-l10n ccache xvfb x11-session-utils x11-xserver-utils x11-utils xdotool openbox)
faltam=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
done
if [ ${#faltam[@]} -gt 0 ]; then
  echo "Instalando: ${faltam[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${faltam[@]}" >/dev/null
fi
