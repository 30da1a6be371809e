#!/usr/bin/env python3
"""Splits a build's .ninja_log into phases: compiling (objects and precompiled headers), linking
(executables and static libraries) and the rest (moc, custom steps). For each phase it prints the sum of
the steps' seconds (job-seconds: what the phase costs in processor time, whatever the parallelism) and the
wall seconds during which at least one step of the phase was running.

    bench/tempo_build.py build/.ninja_log
"""
import os
import sys


def fase(saida):
    if saida.endswith(".o") or saida.endswith(".gch"):
        return "compilar"
    base = os.path.basename(saida)
    if saida.endswith(".a") or ("." not in base and base not in ("timestamp", "verify_globs")):
        return "ligar"
    return "outros"


def uniao(intervalos):
    total, fim = 0, None
    for a, b in sorted(intervalos):
        if fim is None or a > fim:
            total += b - a
            fim = b
        elif b > fim:
            total += b - fim
            fim = b
    return total


def main():
    caminho = sys.argv[1] if len(sys.argv) > 1 else "build/.ninja_log"
    ultimos = {}
    with open(caminho) as f:
        for linha in f:
            if linha.startswith("#"):
                continue
            inicio, fim, _, saida, hash_comando = linha.rstrip("\n").split("\t")
            ultimos[saida] = (int(inicio), int(fim), hash_comando)  # the last run of each output counts
    # A step with several outputs has one line per output: it counts once, under its first output.
    passos = {}
    for saida, passo in sorted(ultimos.items()):
        passos.setdefault(passo, saida)
    fases = {}
    for (a, b, _), saida in passos.items():
        fases.setdefault(fase(saida), []).append((a, b))
    total = uniao([i for v in fases.values() for i in v])
    print(f"{'fase':10} {'passos':>6} {'s de tarefa':>12} {'s de relógio':>13}")
    for nome in ("compilar", "ligar", "outros"):
        v = fases.get(nome, [])
        print(f"{nome:10} {len(v):6d} {sum(b - a for a, b in v) / 1000:12.1f} {uniao(v) / 1000:13.1f}")
    print(f"{'build':10} {len(passos):6d} {sum(b - a for v in fases.values() for a, b in v) / 1000:12.1f} "
          f"{total / 1000:13.1f}")


if __name__ == "__main__":
    main()
