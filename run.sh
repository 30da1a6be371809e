#!/usr/bin/env bash
# Installs what is missing, builds, lays out the demo installation (program folder build/bin) and starts
# the program. Without a display it runs the demo's monthly load of January 2017 for entity 1 through
# remessa-lote into build/carga-demo-2017-01/ instead, and prints the files written and the log.
set -euo pipefail
cd "$(dirname "$0")"
bash cmake/deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target remessa remessa_lote instalacao_demo
bash db/instalar_demo.sh "$BUILD/bin" --ferramenta "$BUILD/bin/instalacao_demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  saida="$(pwd)/$BUILD/carga-demo-2017-01/"
  echo "run.sh: não há tela disponível (DISPLAY e WAYLAND_DISPLAY vazios, QT_QPA_PLATFORM não definido)."
  echo "Gerando sem telas a carga mensal de janeiro de 2017 da entidade 1 da instalação de demonstração"
  echo "em $saida (para abrir o programa, rode numa sessão com tela)."
  exec "$BUILD/bin/remessa-lote" --carga 2 --entidade 1 --mes 01 --ano 2017 --saida "$saida"
fi
exec "$BUILD/bin/remessa" "$@"
