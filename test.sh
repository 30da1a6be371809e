#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, and prints how long each phase took.
# The build keeps line tables only (-g1): what runs is the same optimized code, and a failure still has
# file and line in its backtrace, while compiling and linking cost much less than with full debug info.
# ccache, when installed, is used by the build itself (CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")"
bash cmake/deps.sh
BUILD=${BUILD_DIR:-build}
t0=$SECONDS
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" >/dev/null
t1=$SECONDS
cmake --build "$BUILD" -j "$(nproc)"
t2=$SECONDS
cd "$BUILD"
ctest -j "$(nproc)" --output-on-failure
t3=$SECONDS
echo "test.sh: configurar $((t1 - t0)) s, compilar e ligar $((t2 - t1)) s, testes $((t3 - t2)) s"
