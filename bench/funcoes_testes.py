#!/usr/bin/env python3
"""Lists the test functions of every Qt Test in a build folder, one `test: function` a line, sorted: the
same list before and after a change of how the tests are built means the same test cases run.

    bench/funcoes_testes.py build > funcoes.txt
"""
import json
import os
import subprocess
import sys


def main():
    pasta = sys.argv[1] if len(sys.argv) > 1 else "build"
    saida = subprocess.run(["ctest", "--show-only=json-v1"], cwd=pasta, capture_output=True, text=True, check=True)
    linhas = []
    for teste in json.loads(saida.stdout)["tests"]:
        comando = teste.get("command")
        if not comando or os.path.basename(comando[0]) == "bash":
            continue  # not built, or not a Qt Test (the model database)
        r = subprocess.run(comando + ["-functions"], cwd=pasta, capture_output=True, text=True,
                           env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        linhas += [f"{teste['name']}: {f.strip()}" for f in r.stdout.splitlines() if f.strip()]
        if r.returncode != 0:
            linhas.append(f"{teste['name']}: exit {r.returncode}")
    print("\n".join(sorted(linhas)))


if __name__ == "__main__":
    main()
