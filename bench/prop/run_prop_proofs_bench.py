#!/usr/bin/env python3
"""Times propositional proofs on the unsatisfiable formulas of the SAT benchmark.

Writes the formulas of run_sat_bench.py (the same seed: random 3-SAT with 250
variables at clause ratio 4.26, and the pigeon-hole formula with 9 pigeons
and 8 holes) as DIMACS files and as SMT-LIB scripts, keeps the unsatisfiable
ones (by plain z3), and then

- runs prop_proofs_bench on them: the propositional engine without and with
  proofs (conflicts per second, getProof time, steps of the proof);
- runs z3 plain and z3 with proof=true on the SMT-LIB scripts.

It prints one line per formula and the totals of each group (random, pigeon
hole) with the slowdown that proofs cost each solver.

    run_prop_proofs_bench.py --bench build/bench/prop/prop_proofs_bench \\
        [--z3 z3] [--instances 24]
"""

import argparse
import json
import os
import random
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "sat"))
import run_sat_bench as sat  # noqa: E402


def z3_time(z3, path, proofs):
    args = [z3] + (["proof=true"] if proofs else []) + [path]
    start = time.perf_counter()
    proc = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, check=False)
    seconds = time.perf_counter() - start
    return seconds, proc.stdout.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bench", required=True,
                        help="the prop_proofs_bench program")
    parser.add_argument("--z3", default="z3")
    parser.add_argument("--instances", type=int, default=24)
    parser.add_argument("--seed", type=int, default=426)
    args = parser.parse_args()

    rng = random.Random(args.seed)
    formulas = [("rand3_%02d" % i,
                 sat.random_3sat(rng, sat.NUM_VARS,
                                 round(sat.RATIO * sat.NUM_VARS)))
                for i in range(args.instances)]
    formulas.append(("php_9_8", sat.pigeon_hole(8)))

    with tempfile.TemporaryDirectory(prefix="prop_proofs_") as workdir:
        z3s = {}
        for label, formula in formulas:
            smt2 = os.path.join(workdir, label + ".smt2")
            sat.write_smt2(smt2, *formula)
            plain, answer = z3_time(args.z3, smt2, False)
            if answer != "unsat":
                os.remove(smt2)
                continue
            proofs, answer2 = z3_time(args.z3, smt2, True)
            if answer2 != "unsat":
                sys.exit("z3 with proofs answers %s on %s" % (answer2, label))
            z3s[label] = (plain, proofs)
            sat.write_dimacs(os.path.join(workdir, label + ".cnf"), *formula)
        out = subprocess.run(
            [args.bench, "--cnf-dir=" + workdir,
             "--benchmark_format=json"],
            stdout=subprocess.PIPE, text=True, check=True).stdout
    runs = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit("%s: %s" % (b["name"], b.get("error_message")))
        label, mode = b["name"].split("/")[:2]
        runs.setdefault(label, {})[mode] = b

    print("%-10s | %9s %10s | %9s %10s %9s %9s | %8s %8s"
          % ("instance", "plain s", "confl/s", "proofs s", "confl/s",
             "getProof", "steps", "z3 s", "z3 pf s"))
    totals = {}
    for label in sorted(runs):
        plain = runs[label]["plain"]
        proofs = runs[label]["proofs"]
        ps = plain["real_time"] / 1000.0
        pf = proofs["real_time"] / 1000.0
        z3p, z3f = z3s[label]
        print("%-10s | %9.3f %10.0f | %9.3f %10.0f %9.3f %9d | %8.3f %8.3f"
              % (label, ps, plain["conflicts_per_s"], pf,
                 proofs["conflicts_per_s"], proofs["proof_s"],
                 proofs["steps"], z3p, z3f))
        group = "php" if label.startswith("php") else "random"
        t = totals.setdefault(group, [0.0] * 7)
        conflicts = plain["conflicts"]
        for k, v in enumerate([ps, pf, conflicts, proofs["proof_s"],
                               proofs["steps"], z3p, z3f]):
            t[k] += v
    print()
    print("%-7s %9s %9s %8s %11s %11s %9s %9s %8s"
          % ("group", "plain s", "proofs s", "slowdown", "getProof s",
             "steps", "z3 s", "z3 pf s", "z3 slow"))
    for group, (ps, pf, conflicts, gp, steps, z3p, z3f) in sorted(
            totals.items()):
        print("%-7s %9.3f %9.3f %7.2fx %11.3f %11d %9.3f %9.3f %7.2fx"
              % (group, ps, pf, pf / ps, gp, steps, z3p, z3f, z3f / z3p))


if __name__ == "__main__":
    main()
