#!/usr/bin/env python3
"""Times the tovra program against z3 on generated QF_UF problem families.

Generates a file set with gen_uf_families.py (fixed seeds), runs tovra and,
when it is on the path, z3 on each file in the same run, checks that the
answers agree, and prints one row per file (answers, wall times, the ratio
tovra/z3, and tovra's conflicts, decisions and conflicts per second, so that
a slow row shows whether the search or the cost per conflict is the
difference) followed by totals per family.

    run_uf_bench.py --tovra build/src/main/tovra [--z3 z3] [--timeout 60]
        [--seeds 2] [--keep DIR] [FAMILY:SIZE ...]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_uf_families  # noqa: E402

# Sizes at which z3 takes roughly 0.01 to 5 seconds a file.
DEFAULT_SPECS = [
    "diamond:400", "diamond:1600",
    "pigeon:7", "pigeon:8",
    "pigeonfun:7", "pigeonfun:8",
    "quasigroup:5", "quasigroup:6", "quasigroup:7",
    "cycle:1600", "cycle:6400",
    "cnf:90", "cnf:110",
    "ite:150", "ite:300",
]


def run(command, timeout):
    """Wall time, exit code (None on timeout), standard output and error."""
    start = time.perf_counter()
    try:
        proc = subprocess.run(command, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True,
                              timeout=timeout, check=False)
    except subprocess.TimeoutExpired:
        return timeout, None, "", ""
    return time.perf_counter() - start, proc.returncode, proc.stdout, \
        proc.stderr


def result_of(code, out):
    if code is None:
        return "timeout"
    first = out.strip().split("\n")[0] if out.strip() else ""
    if first in ("sat", "unsat", "unknown"):
        return first
    return "error(%d)" % code


def statistic(text, name):
    match = re.search(r"^%s = (\d+)$" % re.escape(name), text, re.M)
    return int(match.group(1)) if match else 0


def run_tovra(tovra, path, timeout):
    # Statistics after check-sat go to standard error and list only the
    # values that are not zero.
    seconds, code, out, err = run(
        [tovra, "--stats-every-query", "--stats-internal", path], timeout)
    return {"seconds": seconds, "answer": result_of(code, out),
            "conflicts": statistic(err, "sat::conflicts"),
            "decisions": statistic(err, "sat::decisions"),
            "propagations": statistic(err, "sat::propagations")}


def run_z3(z3, path, timeout):
    seconds, code, out, _ = run([z3, "-st", path], timeout)
    match = re.search(r":conflicts\s+(\d+)", out)
    return {"seconds": seconds, "answer": result_of(code, out),
            "conflicts": int(match.group(1)) if match else 0}


def family_of(stem):
    parts = stem.split("_")
    # family_size[_variant]_seed: rows of one family and variant group
    # together whatever their sizes.
    return "_".join([parts[0]] + parts[2:-1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tovra", required=True)
    parser.add_argument("--z3", default="z3")
    parser.add_argument("--timeout", type=float, default=60.0,
                        help="seconds per solver and file")
    parser.add_argument("--seeds", type=int, default=2,
                        help="files per family, size and variant")
    parser.add_argument("--ratio", type=float, default=4.0,
                        help="clause/atom ratio of the cnf family")
    parser.add_argument("--keep", help="write the files here and keep them")
    parser.add_argument("specs", nargs="*", metavar="FAMILY:SIZE")
    args = parser.parse_args()
    specs = [gen_uf_families.parse_spec(s)
             for s in (args.specs or DEFAULT_SPECS)]
    z3 = shutil.which(args.z3)

    workdir = args.keep or tempfile.mkdtemp(prefix="uf_bench_")
    os.makedirs(workdir, exist_ok=True)
    files = []
    for family, size in specs:
        for seed in range(1, args.seeds + 1):
            for stem, text in gen_uf_families.generate(family, size, seed,
                                                       args.ratio):
                path = os.path.join(workdir, stem + ".smt2")
                with open(path, "w") as out:
                    out.write(text)
                files.append((stem, path))

    print("%-26s %-7s %-7s %9s %9s %7s %9s %9s %10s" % (
        "file", "tovra", "z3", "tovra s", "z3 s", "ratio", "conflicts",
        "decisions", "confl/s"))
    totals = {}
    disagreements = []
    for stem, path in files:
        mine = run_tovra(args.tovra, path, args.timeout)
        theirs = run_z3(z3, path, args.timeout) if z3 else None
        z3_answer = theirs["answer"] if theirs else "-"
        z3_seconds = theirs["seconds"] if theirs else float("nan")
        if theirs and {mine["answer"], z3_answer} == {"sat", "unsat"}:
            disagreements.append(stem)
        ratio = mine["seconds"] / z3_seconds if theirs else float("nan")
        print("%-26s %-7s %-7s %9.3f %9.3f %7.2f %9d %9d %10.0f" % (
            stem, mine["answer"], z3_answer, mine["seconds"], z3_seconds,
            ratio, mine["conflicts"], mine["decisions"],
            mine["conflicts"] / mine["seconds"]), flush=True)
        entry = totals.setdefault(family_of(stem), [0, 0.0, 0.0, 0])
        entry[0] += 1
        entry[1] += mine["seconds"]
        entry[2] += z3_seconds if theirs else 0.0
        entry[3] += mine["conflicts"]

    print()
    print("%-16s %6s %10s %10s %7s %10s" % ("family", "files", "tovra s",
                                             "z3 s", "ratio", "conflicts"))
    all_mine = all_theirs = 0.0
    for family, (count, mine, theirs, conflicts) in sorted(totals.items()):
        all_mine += mine
        all_theirs += theirs
        print("%-16s %6d %10.3f %10.3f %7.2f %10d" % (
            family, count, mine, theirs,
            mine / theirs if theirs else float("nan"), conflicts))
    print("%-16s %6d %10.3f %10.3f %7.2f" % (
        "total", len(files), all_mine, all_theirs,
        all_mine / all_theirs if all_theirs else float("nan")))
    if not args.keep:
        shutil.rmtree(workdir)
    if disagreements:
        sys.exit("answers differ on: %s" % ", ".join(disagreements))


if __name__ == "__main__":
    main()
