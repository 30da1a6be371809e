#!/usr/bin/env bash
# Installs what is missing, builds, lays out the demo installation (program folder build/bin) and starts
# the program.
set -euo pipefail
cd "$(dirname "$0")"
bash cmake/deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target remessa instalacao_demo
bash db/instalar_demo.sh "$BUILD/bin" --ferramenta "$BUILD/bin/instalacao_demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: não há tela disponível (DISPLAY e WAYLAND_DISPLAY vazios, QT_QPA_PLATFORM não definido)." >&2
  echo "Para rodar o programa numa tela virtual: xvfb-run -a ./run.sh${*:+ $*}" >&2
  exit 1
fi
exec "$BUILD/bin/remessa" "$@"
