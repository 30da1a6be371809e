#!/usr/bin/env bash
# Regenerates the expected files of the demo's loads (tests/esperados) from what the loads write now, and
# shows what changed for review: the files added, removed and changed, and for each changed packet its
# rows that differ (one row per line), for each changed text its lines that differ.
#
#   tests/esperados/regenerar.sh [build folder]     (default: build)
#
# Builds what the test needs, builds the demo database (db/criar_banco.sh --demo --instalacao) and runs the
# test with APLIC_ESPERADOS_REGENERAR=1. Commit the new files only when every difference is wanted.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${1:-build}
[ -f "$BUILD/CMakeCache.txt" ] || { echo "regenerar.sh: configure $BUILD first (./test.sh)" >&2; exit 2; }
cmake --build "$BUILD" -j "$(nproc)" --target aplic_esperados_tst_cargasesperadas remessa_lote instalacao_demo
bash db/criar_banco.sh "$BUILD/db/demo.fdb" --demo --instalacao >/dev/null
teste="$BUILD/tests/aplic/esperados/aplic_esperados_tst_cargasesperadas"
export APLIC_ESPERADOS_REGENERAR=1 QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=2700000
pids=()
for grupo in e0 e1 e2 e5; do
  APLIC_ESPERADOS_GRUPO="$grupo-" "$teste" cargas > "$BUILD/regenerar-$grupo.log" 2>&1 & pids+=($!)
done
"$teste" formulario > "$BUILD/regenerar-formulario.log" 2>&1 & pids+=($!)
falhou=0
for p in "${pids[@]}"; do wait "$p" || falhou=1; done
if [ "$falhou" -ne 0 ]; then
  echo "regenerar.sh: a load failed; see $BUILD/regenerar-*.log" >&2
  grep -h -A3 'FAIL!' "$BUILD"/regenerar-*.log >&2 || true
  exit 1
fi

git add -N tests/esperados
if git diff --quiet -- tests/esperados; then
  echo "regenerar.sh: nothing changed."
  exit 0
fi
echo "== Files added (A), deleted (D), changed (M):"
git diff --name-status -- tests/esperados
echo
echo "== What changed, packets one row per line:"
git diff --name-only --diff-filter=M -- tests/esperados | while read -r f; do
  case "$f" in
    *.XML|*.xml) linhas() { sed 's/<ROW /\n<ROW /g' | sed 's/<\/ROWDATA>/\n<\/ROWDATA>/'; } ;;
    *.PDF|*.pdf) echo "--- $f (binary, changed)"; continue ;;
    *) linhas() { cat; } ;;
  esac
  diff -u --label "$f (antes)" --label "$f (agora)" \
    <(git show "HEAD:$f" | linhas) <(linhas < "$f") || true
done
git reset -q -- tests/esperados
