#!/usr/bin/env python3
"""Times the MiniSat-derived back end against the minisat program.

Generates a fixed-seed set of random 3-SAT formulas (250 variables, clause
ratio 4.26, satisfiable and unsatisfiable ones) and the pigeon-hole formula
with 9 pigeons and 8 holes, runs sat_dimacs_driver and minisat on the same
files in the same run, checks that the answers agree, and reports both wall
times and conflicts per second. minisat runs twice: with its own defaults
and with the restart parameters of the derived solver (-rfirst=25
-rinc=3), so that the engines are compared on the same restart schedule.

With --tovra, each formula is also written as an SMT-LIB QF_UF script (one
Boolean constant per variable, one assertion per clause) and the tovra
program solves it through the full solver engine (preprocessing, CNF
conversion, propositional engine); its conflicts are read from the
statistics it prints after check-sat.

    run_sat_bench.py --driver build/bench/sat/sat_dimacs_driver \
        [--tovra build/src/main/tovra]
"""

import argparse
import os
import random
import re
import subprocess
import sys
import tempfile
import time

NUM_VARS = 250
RATIO = 4.26


def random_3sat(rng, num_vars, num_clauses):
    clauses = []
    for _ in range(num_clauses):
        variables = rng.sample(range(1, num_vars + 1), 3)
        clauses.append([v if rng.random() < 0.5 else -v for v in variables])
    return num_vars, clauses


def pigeon_hole(holes):
    pigeons = holes + 1

    def p(i, j):
        return i * holes + j + 1

    clauses = [[p(i, j) for j in range(holes)] for i in range(pigeons)]
    for j in range(holes):
        for i in range(pigeons):
            for k in range(i + 1, pigeons):
                clauses.append([-p(i, j), -p(k, j)])
    return pigeons * holes, clauses


def write_dimacs(path, num_vars, clauses):
    with open(path, "w") as out:
        out.write("p cnf %d %d\n" % (num_vars, len(clauses)))
        for clause in clauses:
            out.write(" ".join(str(lit) for lit in clause) + " 0\n")


def smt2_literal(lit):
    return "p%d" % lit if lit > 0 else "(not p%d)" % -lit


def write_smt2(path, num_vars, clauses):
    with open(path, "w") as out:
        out.write("(set-logic QF_UF)\n")
        for var in range(1, num_vars + 1):
            out.write("(declare-const p%d Bool)\n" % var)
        for clause in clauses:
            if not clause:
                out.write("(assert false)\n")
            elif len(clause) == 1:
                out.write("(assert %s)\n" % smt2_literal(clause[0]))
            else:
                out.write("(assert (or %s))\n" %
                          " ".join(smt2_literal(lit) for lit in clause))
        out.write("(check-sat)\n")


def run(command):
    """Wall time, exit code, standard output and error of one run."""
    start = time.perf_counter()
    proc = subprocess.run(command, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True, check=False)
    return (time.perf_counter() - start, proc.returncode, proc.stdout,
            proc.stderr)


def answer(code):
    return {10: "sat", 20: "unsat"}.get(code, "error(%d)" % code)


def run_driver(driver, path):
    seconds, code, out, _ = run([driver, path])
    match = re.search(r"^c conflicts (\d+)", out, re.M)
    if match is None or code not in (10, 20):
        sys.exit("sat_dimacs_driver failed on %s (exit %d)" % (path, code))
    return seconds, answer(code), int(match.group(1))


def run_minisat(minisat, path, extra):
    seconds, code, out, _ = run([minisat, "-verb=1"] + extra + [path])
    match = re.search(r"^conflicts\s*:\s*(\d+)", out, re.M)
    if match is None or code not in (10, 20):
        sys.exit("minisat failed on %s (exit %d)" % (path, code))
    return seconds, answer(code), int(match.group(1))


def run_tovra(tovra, path):
    # The statistics after check-sat go to standard error and list only the
    # values that changed, so a search without conflicts has no conflicts
    # line; the other sat:: lines show that the statistics were printed.
    seconds, code, out, err = run([tovra, "--stats-every-query",
                                   "--stats-internal", path])
    result = out.strip()
    if code != 0 or result not in ("sat", "unsat") or \
            re.search(r"^sat::", err, re.M) is None:
        sys.exit("tovra failed on %s (exit %d): %s %s" %
                 (path, code, result[:200], err[-200:]))
    match = re.search(r"^sat::conflicts = (\d+)$", err, re.M)
    return seconds, result, int(match.group(1)) if match else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--driver", required=True,
                        help="the sat_dimacs_driver program")
    parser.add_argument("--minisat", default="minisat")
    parser.add_argument("--tovra",
                        help="the tovra program, to time the full solver "
                        "engine on the same formulas as SMT-LIB scripts")
    parser.add_argument("--instances", type=int, default=24,
                        help="random 3-SAT formulas to generate")
    parser.add_argument("--seed", type=int, default=426)
    args = parser.parse_args()

    solvers = [
        ("derived", lambda p: run_driver(args.driver, p)),
        ("minisat", lambda p: run_minisat(args.minisat, p, [])),
        ("minisat-same-restarts",
         lambda p: run_minisat(args.minisat, p, ["-rfirst=25", "-rinc=3"])),
    ]
    if args.tovra:
        solvers.insert(0, ("tovra", lambda p: run_tovra(
            args.tovra, os.path.splitext(p)[0] + ".smt2")))

    rng = random.Random(args.seed)
    totals = {}
    with tempfile.TemporaryDirectory(prefix="sat_bench_") as workdir:
        formulas = [("rand3_%02d" % i,
                     random_3sat(rng, NUM_VARS, round(RATIO * NUM_VARS)))
                    for i in range(args.instances)]
        formulas.append(("php_9_8", pigeon_hole(8)))
        files = []
        for label, formula in formulas:
            path = os.path.join(workdir, label + ".cnf")
            write_dimacs(path, *formula)
            if args.tovra:
                write_smt2(os.path.join(workdir, label + ".smt2"), *formula)
            files.append((label, path))

        header = "%-10s %-6s" % ("instance", "answer")
        for name, _ in solvers:
            header += " | %9s %9s %10s" % (name[:9] + " s", "conflicts",
                                           "confl/s")
        print(header)
        for label, path in files:
            results = [solve(path) for _, solve in solvers]
            answers = {r[1] for r in results}
            if len(answers) != 1:
                sys.exit("answers differ on %s: %s" % (label, results))
            group = "php" if label.startswith("php") else "random-" + \
                results[0][1]
            line = "%-10s %-6s" % (label, results[0][1])
            for (name, _), (seconds, _, conflicts) in zip(solvers, results):
                line += " | %9.3f %9d %10.0f" % (seconds, conflicts,
                                                 conflicts / seconds)
                entry = totals.setdefault((group, name), [0, 0.0, 0])
                entry[0] += conflicts
                entry[1] += seconds
                entry[2] += 1
            print(line)

    print()
    print("%-13s %-22s %9s %10s %12s" % ("group", "solver", "seconds",
                                         "conflicts", "conflicts/s"))
    for (group, name), (conflicts, seconds, count) in sorted(totals.items()):
        print("%-13s %-22s %9.3f %10d %12.0f   (%d formulas)" % (
            group, name, seconds, conflicts, conflicts / seconds, count))


if __name__ == "__main__":
    main()
