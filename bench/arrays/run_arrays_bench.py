#!/usr/bin/env python3
"""Times the tovra program against z3 on generated QF_AX problem families.

Generates the files with gen_arrays_families.py, runs tovra and, when it is
on the path, z3 on each file in the same run, checks that the answers agree,
and prints one row per file: answers, wall times, and tovra's numbers of
read-over-write and extensionality lemmas and of SAT conflicts, so that the
growth of each with the size shows.

    run_arrays_bench.py --tovra build/src/main/tovra [--z3 z3] [--timeout 60]
        [--keep DIR] [FAMILY:SIZE[:VARIANT] ...]
"""

import argparse
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "uf"))
import gen_arrays_families  # noqa: E402
from run_uf_bench import result_of, run, run_z3, statistic  # noqa: E402

DEFAULT_SPECS = ["%s:%d" % (family, n)
                 for family in ("storecomm", "swap", "chain")
                 for n in (10, 20, 50, 100, 200)]


def run_tovra(tovra, path, timeout):
    seconds, code, out, err = run(
        [tovra, "--stats-every-query", "--stats-internal", path], timeout)
    return {"seconds": seconds, "answer": result_of(code, out),
            "row": statistic(err, "theory::arrays::number of Row lemmas"),
            "ext": statistic(err, "theory::arrays::number of Ext lemmas"),
            "conflicts": statistic(err, "sat::conflicts")}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tovra", required=True)
    parser.add_argument("--z3", default="z3")
    parser.add_argument("--timeout", type=float, default=60.0,
                        help="seconds per solver and file")
    parser.add_argument("--keep", help="write the files here and keep them")
    parser.add_argument("specs", nargs="*", metavar="FAMILY:SIZE[:VARIANT]")
    args = parser.parse_args()
    z3 = shutil.which(args.z3)
    workdir = args.keep or tempfile.mkdtemp(prefix="arrays_bench_")
    os.makedirs(workdir, exist_ok=True)
    files = gen_arrays_families.generate(workdir, 1,
                                         args.specs or DEFAULT_SPECS)
    print("%-22s %-7s %-7s %9s %9s %9s %5s %10s" % (
        "file", "tovra", "z3", "tovra s", "z3 s", "Row", "Ext",
        "conflicts"))
    disagreements = []
    for family, size, variant, path in files:
        stem = os.path.basename(path)[:-len(".smt2")]
        mine = run_tovra(args.tovra, path, args.timeout)
        theirs = run_z3(z3, path, args.timeout) if z3 else None
        z3_answer = theirs["answer"] if theirs else "-"
        z3_seconds = theirs["seconds"] if theirs else float("nan")
        if theirs and {mine["answer"], z3_answer} == {"sat", "unsat"}:
            disagreements.append(stem)
        print("%-22s %-7s %-7s %9.3f %9.3f %9d %5d %10d" % (
            stem, mine["answer"], z3_answer, mine["seconds"], z3_seconds,
            mine["row"], mine["ext"], mine["conflicts"]), flush=True)
    if not args.keep:
        shutil.rmtree(workdir)
    if disagreements:
        sys.exit("answers differ on: %s" % ", ".join(disagreements))


if __name__ == "__main__":
    main()
