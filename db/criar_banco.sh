#!/usr/bin/env bash
# Cria um banco do exercício (.FDB) novo a partir de db/esquema/*.sql e, com --demo, de db/demo/*.sql;
# --instalacao acrescenta db/instalacao/*.sql, o que a instalação de demonstração já teria configurado.
# Usa o isql-fb em modo embutido (sem servidor). O banco é montado num arquivo temporário na mesma pasta
# e só substitui o destino quando todo o SQL passou; qualquer erro de SQL interrompe com código 1.
#
#   db/criar_banco.sh <destino.fdb> [--demo [--instalacao]]
set -euo pipefail

uso() { echo "uso: $0 <destino.fdb> [--demo [--instalacao]]" >&2; exit 2; }

destino=""
demo=0
instalacao=0
for arg in "$@"; do
  case "$arg" in
    --demo) demo=1 ;;
    --instalacao) instalacao=1 ;;
    -*) uso ;;
    *) [ -z "$destino" ] || uso; destino="$arg" ;;
  esac
done
[ -n "$destino" ] || uso

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ISQL="${ISQL:-$(command -v isql-fb || true)}"
if [ -z "$ISQL" ]; then
  echo "criar_banco.sh: isql-fb não encontrado (pacote firebird3.0-utils)." >&2
  exit 1
fi

pasta="$(dirname "$destino")"
mkdir -p "$pasta"
pasta="$(cd "$pasta" && pwd)"
destino="$pasta/$(basename "$destino")"
temp="$(mktemp "$pasta/.criar_banco.XXXXXX")"
rm -f "$temp"           # o CREATE DATABASE exige que o arquivo não exista
temp="$temp.fdb"
roteiro="$(mktemp)"
trava=""
limpar() { rm -f "$temp" "$roteiro"; [ -z "$trava" ] || rm -rf "$trava"; }
trap limpar EXIT

# O motor embutido guarda seus arquivos de trava em /tmp/firebird; quem não pode escrever lá (usuário
# comum fora do grupo firebird) usa uma pasta própria, suficiente porque só este processo abre o banco novo.
if [ -z "${FIREBIRD_LOCK:-}" ] && { [ -e /tmp/firebird ] && [ ! -w /tmp/firebird ]; }; then
  trava="$(mktemp -d)"
  export FIREBIRD_LOCK="$trava"
fi

sql_texto() { printf "'%s'" "${1//\'/\'\'}"; }
# Cada arquivo .sql da pasta, em ordem, seguido do COMMIT que confirma a sua estrutura.
incluir() {
  for f in "$1"/*.sql; do
    echo "INPUT $(sql_texto "$f");"
    echo "COMMIT;"
  done
}

# Os .sql estão em UTF-8 (SET NAMES UTF8); o banco guarda o texto em WIN1252. A estrutura é confirmada a
# cada arquivo (COMMIT), não a cada comando, o que deixa a criação bem mais rápida.
{
  echo "SET SQL DIALECT 3;"
  echo "SET NAMES UTF8;"
  echo "SET AUTODDL OFF;"
  echo "CREATE DATABASE $(sql_texto "$temp") USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;"
  incluir "$raiz/esquema"
  if [ "$demo" -eq 1 ]; then
    incluir "$raiz/demo"
    [ "$instalacao" -eq 0 ] || incluir "$raiz/instalacao"
  fi
} > "$roteiro"

if ! "$ISQL" -bail -q -i "$roteiro" </dev/null; then
  echo "criar_banco.sh: erro de SQL; $destino não foi criado." >&2
  exit 1
fi
mv -f "$temp" "$destino"
