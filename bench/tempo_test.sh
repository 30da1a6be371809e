#!/usr/bin/env bash
# Times ./test.sh of a fresh clone of this repository's HEAD, as CI runs it, and splits the build into
# compiling and linking (bench/tempo_build.py).
#
#   bench/tempo_test.sh [-c CPUS] [-f] [-p FOLDER] [-r REVISION]
#     -c CPUS    run pinned to these processors (taskset list, e.g. 0,1)
#     -r REV     check out this revision in the clone instead of HEAD (to time an earlier state)
#     -f         cold compiler cache: ccache gets a new empty folder (CCACHE_DIR) for this run
#     -p FOLDER  clone into FOLDER (default: a new temporary folder); it must not exist
#
# A warm run is a second call without -f and with another -p: its clone is in another folder and finds
# the objects the first run left in the usual ccache folder (or in the CCACHE_DIR given).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cpus="" frio=0 pasta="" revisao=""
while getopts "c:fp:r:" op; do
  case $op in
    c) cpus=$OPTARG ;;
    f) frio=1 ;;
    p) pasta=$OPTARG ;;
    r) revisao=$OPTARG ;;
    *) exit 2 ;;
  esac
done
[ -n "$pasta" ] || pasta=$(mktemp -d)/clone
git clone -q "$raiz" "$pasta"
[ -z "$revisao" ] || git -C "$pasta" checkout -q "$revisao"
if [ $frio -eq 1 ]; then
  CCACHE_DIR=$(mktemp -d)
  export CCACHE_DIR
fi
fixar=()
[ -n "$cpus" ] && fixar=(taskset -c "$cpus")
inicio=$(date +%s.%N)
"${fixar[@]}" "$pasta/test.sh" > "$pasta/test.log" 2>&1 || { tail -40 "$pasta/test.log"; exit 1; }
fim=$(date +%s.%N)
grep "^test.sh:" "$pasta/test.log"
printf 'total %.0f s (%s, %s)\n' "$(echo "$fim - $inicio" | bc)" "$pasta" "${CCACHE_DIR:-ccache de sempre}"
python3 "$raiz/bench/tempo_build.py" "$pasta/build/.ninja_log"
