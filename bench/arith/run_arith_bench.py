#!/usr/bin/env python3
"""Times the tovra program against z3 on linear arithmetic problems.

One run of both solvers on the same files: the public benchmark files of the
linear logics (read from the manifest of a benchmark directory, never copied)
and the generated families of gen_arith_families.py (fixed seeds). Prints one
row per file (answers, expected answer, wall times) and then, per logic and
per family, the files, the solved counts and the PAR-2 scores of both
solvers (the time of each solved file plus twice the timeout for every other
one). A sat/unsat answer that contradicts the expected one, or the other
solver's, is reported and makes the exit status 1.

    run_arith_bench.py --tovra build/src/main/tovra [--z3 z3]
        [--benchmarks DIR] [--logics QF_LRA,QF_LIA,...] [--timeout 60]
        [--jobs 4] [--seeds 1] [--keep DIR] [FAMILY:SIZE ...]

Without FAMILY:SIZE arguments the default families below are generated; with
--benchmarks none only the generated files run.
"""

import argparse
import concurrent.futures
import csv
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_arith_families  # noqa: E402

DEFAULT_LOGICS = "QF_LRA,QF_LIA,QF_IDL,QF_RDL,QF_UFLIA,QF_UFIDL"

# From sizes that both solvers decide at once to sizes where they part.
DEFAULT_SPECS = [
    "lra:200", "lra:1000", "lra:5000",
    "schedule:6", "schedule:8", "schedule:14",
    "cycle:1000", "cycle:3000",
    "parity:200", "parity:1000",
    "knapsack:30", "knapsack:60",
]


def run(command, timeout):
    """(answer, wall seconds) of one solver run."""
    start = time.perf_counter()
    try:
        proc = subprocess.run(command, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True,
                              timeout=timeout, check=False)
    except subprocess.TimeoutExpired:
        return "timeout", timeout
    seconds = time.perf_counter() - start
    if proc.returncode < 0:
        return "crash(%d)" % -proc.returncode, seconds
    for line in proc.stdout.splitlines():
        if line.strip() in ("sat", "unsat", "unknown"):
            return line.strip(), seconds
    return "none", seconds


def public_files(directory, logics):
    manifest = os.path.join(directory, "manifest.tsv")
    with open(manifest) as f:
        rows = list(csv.DictReader(f, delimiter="\t"))
    return [(r["logic"], os.path.join(directory, r["path"]), r["expected"])
            for r in rows if r["logic"] in logics]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tovra", required=True)
    parser.add_argument("--z3", default="z3")
    parser.add_argument("--benchmarks", default="/work/shared/benchmarks",
                        help="directory with manifest.tsv, or none")
    parser.add_argument("--logics", default=DEFAULT_LOGICS)
    parser.add_argument("--timeout", type=float, default=60.0,
                        help="seconds per solver and file")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seeds", type=int, default=1,
                        help="files per family, size and variant")
    parser.add_argument("--keep", help="write the generated files here")
    parser.add_argument("specs", nargs="*", metavar="FAMILY:SIZE")
    args = parser.parse_args()
    z3 = shutil.which(args.z3)

    jobs = []
    if args.benchmarks != "none":
        for logic, path, expected in public_files(
                args.benchmarks, set(args.logics.split(","))):
            jobs.append((logic, os.path.basename(path), path, expected))
    workdir = args.keep or tempfile.mkdtemp(prefix="arith_bench_")
    os.makedirs(workdir, exist_ok=True)
    for spec in args.specs or DEFAULT_SPECS:
        family, size = gen_arith_families.parse_spec(spec)
        for seed in range(1, args.seeds + 1):
            for stem, text in gen_arith_families.generate(family, size, seed):
                path = os.path.join(workdir, stem + ".smt2")
                with open(path, "w") as out:
                    out.write(text)
                group = "%s/%s" % (gen_arith_families.LOGIC[family], family)
                jobs.append((group, stem, path, "unknown"))

    def one(job):
        group, name, path, expected = job
        mine = run([args.tovra, path], args.timeout)
        theirs = run([z3, "-T:%d" % int(args.timeout), path],
                     args.timeout) if z3 else ("-", float("nan"))
        return job, mine, theirs

    with concurrent.futures.ThreadPoolExecutor(args.jobs) as ex:
        results = list(ex.map(one, jobs))

    print("%-12s %-48s %-8s %-8s %-8s %9s %9s" % (
        "group", "file", "expected", "tovra", "z3", "tovra s", "z3 s"))
    table = {}
    wrong = []
    for (group, name, _, expected), (ans, secs), (zans, zsecs) in results:
        print("%-12s %-48s %-8s %-8s %-8s %9.2f %9.2f" % (
            group, name[:48], expected, ans, zans, secs, zsecs))
        known = expected if expected in ("sat", "unsat") else None
        if known is None and zans in ("sat", "unsat"):
            known = zans
        ok = ans in ("sat", "unsat") and (known is None or ans == known)
        zok = zans in ("sat", "unsat") and (expected not in ("sat", "unsat")
                                            or zans == expected)
        if ans in ("sat", "unsat") and known and ans != known:
            wrong.append("%s: tovra %s, expected %s" % (name, ans, known))
        if ans.startswith("crash"):
            wrong.append("%s: tovra %s" % (name, ans))
        row = table.setdefault(group, [0, 0, 0.0, 0, 0.0])
        row[0] += 1
        row[1] += ok
        row[2] += secs if ok else 2 * args.timeout
        row[3] += zok
        row[4] += zsecs if zok else 2 * args.timeout
    print()
    print("%-20s %6s %7s %10s %7s %10s" % ("logic/family", "files", "tovra",
                                          "PAR-2", "z3", "z3 PAR-2"))
    for group in sorted(table):
        n, s, t, zs, zt = table[group]
        print("%-20s %6d %7d %10.1f %7d %10.1f" % (group, n, s, t, zs, zt))
    if not args.keep:
        shutil.rmtree(workdir)
    if wrong:
        print("\n".join(wrong))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
