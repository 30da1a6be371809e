#!/usr/bin/env bash
# Prepara uma instalação de demonstração para rodar o programa sem o sistema contábil:
#  - o banco do exercício 2017 com os dados de demonstração, em
#    ${REMESSA_DEMO_DIR:-~/.local/share/remessa-tcemt}/VORN_8/ARQ2017/VORN2017.FDB (só quando não existe);
#  - o VORN.INI ao lado do executável (a pasta do programa), só quando não existe, com [VORN] Ano=2017 e
#    Caminho_Base_Dados apontando para a pasta VORN_8 acima (modo local, sem servidor).
# Nada que já exista é alterado.
#
#   db/instalar_demo.sh <pasta do executável>
set -euo pipefail

[ $# -eq 1 ] || { echo "uso: $0 <pasta do executável>" >&2; exit 2; }
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
pasta_programa="$(cd "$1" && pwd)"
ano=2017
base="${REMESSA_DEMO_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/remessa-tcemt}/VORN_8"
banco="$base/ARQ$ano/VORN$ano.FDB"

if [ ! -f "$banco" ]; then
  echo "Criando o banco de demonstração $banco"
  bash "$raiz/criar_banco.sh" "$banco" --demo
fi

# O programa procura o INI sem distinguir maiúsculas de minúsculas.
if [ -z "$(find "$pasta_programa" -maxdepth 1 -iname 'vorn.ini' -print -quit)" ]; then
  echo "Criando $pasta_programa/VORN.INI (exercício $ano, banco em $base)"
  temp="$(mktemp "$pasta_programa/.VORN.INI.XXXXXX")"
  printf '[VORN]\r\nAno=%s\r\nCaminho_Base_Dados=%s/\r\nTERMINAL_SERVICES=N\r\n' "$ano" "$base" > "$temp"
  chmod 644 "$temp"
  mv -f "$temp" "$pasta_programa/VORN.INI"
fi
