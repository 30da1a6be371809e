#!/usr/bin/env bash
# Prepara uma instalação de demonstração completa, que passa por todas as verificações da abertura do
# programa, sem o sistema contábil:
#  - na pasta do programa: VORN.INI (modo local, [VORN] Ano=2017, Caminho_Base_Dados apontando para a pasta
#    VORN_8 abaixo), PARAM_TCEMT_PCASP.XML com a pasta das tabelas do Tribunal e um "preluda8.exe" de
#    versão 8.0.0.192 no lugar do instalador de auxiliares;
#  - na pasta base (padrão ${REMESSA_DEMO_DIR:-~/.local/share/remessa-tcemt}): VORN_8/ARQ2017/VORN2017.FDB,
#    o banco do exercício com os dados de demonstração, e VORN_8/TOLVEX/MT/, as tabelas de referência do
#    Tribunal de db/referencia (VERSAO.XML entre elas); na pasta do exercício, os arquivos de db/dados.
# Nada que já exista é alterado (os nomes são comparados sem distinguir maiúsculas de minúsculas).
#
#   db/instalar_demo.sh <pasta do programa> [--base <pasta>] [--ferramenta <instalacao_demo>]
#                       [--banco-modelo <arquivo.fdb>]
#
# --ferramenta: o programa que grava o preluda8.exe e o PARAM_TCEMT_PCASP.XML (padrão: instalacao_demo na
#               pasta do programa, onde o build o deixa);
# --banco-modelo: um banco já montado (o banco modelo dos testes) copiado no lugar de criar um novo.
set -euo pipefail

uso() { echo "uso: $0 <pasta do programa> [--base <pasta>] [--ferramenta <instalacao_demo>] [--banco-modelo <arquivo.fdb>]" >&2; exit 2; }

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
pasta_programa=""
base="${REMESSA_DEMO_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/remessa-tcemt}"
ferramenta=""
banco_modelo=""
while [ $# -gt 0 ]; do
  case "$1" in
    --base) [ $# -ge 2 ] || uso; base="$2"; shift 2 ;;
    --ferramenta) [ $# -ge 2 ] || uso; ferramenta="$2"; shift 2 ;;
    --banco-modelo) [ $# -ge 2 ] || uso; banco_modelo="$2"; shift 2 ;;
    -*) uso ;;
    *) [ -z "$pasta_programa" ] || uso; pasta_programa="$1"; shift ;;
  esac
done
[ -n "$pasta_programa" ] || uso

mkdir -p "$pasta_programa" "$base"
pasta_programa="$(cd "$pasta_programa" && pwd)"
base="$(cd "$base" && pwd)/VORN_8"
[ -n "$ferramenta" ] || ferramenta="$pasta_programa/instalacao_demo"
if [ ! -x "$ferramenta" ]; then
  echo "instalar_demo.sh: ferramenta $ferramenta não encontrada (alvo instalacao_demo do build)." >&2
  exit 1
fi

ano=2017
banco="$base/ARQ$ano/VORN$ano.FDB"
referencia="$base/TOLVEX/MT"

# O nome do arquivo na pasta, sem distinguir maiúsculas de minúsculas; vazio quando não existe.
achar() { find "$1" -maxdepth 1 -iname "$2" -print -quit 2>/dev/null; }

if [ -z "$(achar "$(dirname "$banco")" "$(basename "$banco")")" ]; then
  mkdir -p "$(dirname "$banco")"
  if [ -n "$banco_modelo" ]; then
    echo "Copiando o banco de demonstração $banco_modelo para $banco"
    temp="$(mktemp "$(dirname "$banco")/.VORN$ano.XXXXXX")"
    cp "$banco_modelo" "$temp"
    chmod 644 "$temp"
    mv -f "$temp" "$banco"
  else
    echo "Criando o banco de demonstração $banco"
    bash "$raiz/criar_banco.sh" "$banco" --demo --instalacao
  fi
fi

# Copia cada arquivo da pasta de origem que ainda falta no destino (inteiro, por um temporário renomeado).
# Copies only the names that match the pattern $3 (default: every name) and not the pattern $4; a README
# of the source folder is never copied.
copiar_faltantes() {
  local origem="$1" destino="$2" incluir="${3:-*}" excluir="${4:-}" arquivo nome temp
  for arquivo in "$origem"/*; do
    [ -f "$arquivo" ] || continue
    nome="$(basename "$arquivo")"
    # shellcheck disable=SC2254
    case "$nome" in README*) continue ;; $incluir) ;; *) continue ;; esac
    # shellcheck disable=SC2254
    [ -n "$excluir" ] && case "$nome" in $excluir) continue ;; esac
    if [ -z "$(achar "$destino" "$nome")" ]; then
      temp="$(mktemp "$destino/.$nome.XXXXXX")"
      cp "$arquivo" "$temp"
      chmod 644 "$temp"
      mv -f "$temp" "$destino/$nome"
    fi
  done
}

mkdir -p "$referencia"
copiar_faltantes "$raiz/referencia" "$referencia" '*' 'TCEPR_*'
# The auxiliary tables (TCEPR_*) live in the TOLVEX folder itself, above the court's MT folder.
copiar_faltantes "$raiz/referencia" "$(dirname "$referencia")" 'TCEPR_*'

# Arquivos que outros módulos do sistema contábil deixam na pasta do exercício (LDORENUNCIA.XML, as renúncias
# de receita da LDO que o módulo de PPA/LDO grava).
copiar_faltantes "$raiz/dados" "$(dirname "$banco")"

if [ -z "$(achar "$pasta_programa" 'vorn.ini')" ]; then
  echo "Criando $pasta_programa/VORN.INI (exercício $ano, banco em $base)"
  temp="$(mktemp "$pasta_programa/.VORN.INI.XXXXXX")"
  printf '[VORN]\r\nAno=%s\r\nCaminho_Base_Dados=%s/\r\nTERMINAL_SERVICES=N\r\n' "$ano" "$base" > "$temp"
  chmod 644 "$temp"
  mv -f "$temp" "$pasta_programa/VORN.INI"
fi

if [ -z "$(achar "$pasta_programa" 'PARAM_TCEMT_PCASP.XML')" ]; then
  echo "Criando $pasta_programa/PARAM_TCEMT_PCASP.XML (tabelas do Tribunal em $referencia/)"
  "$ferramenta" parametros "$pasta_programa/PARAM_TCEMT_PCASP.XML" "$referencia/"
fi

if [ -z "$(achar "$pasta_programa" 'preluda8.exe')" ]; then
  "$ferramenta" preluda8 "$pasta_programa/preluda8.exe" 8.0.0.192
fi
