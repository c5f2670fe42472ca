#!/usr/bin/env python3
"""Times the tovra program against z3 on generated QF_UF problem families.

Generates a file set with gen_uf_families.py (fixed seeds), runs tovra and,
when it is on the path, z3 on each file in the same run, checks that the
answers agree, and prints one row per file (answers, wall times, the ratio
tovra/z3, tovra's conflicts, decisions and conflicts per second, and z3's
conflicts, so that a slow row shows whether the search or the cost per
conflict is the difference) followed by totals per family: solved counts
and PAR-2 (the time of each solved file plus twice the timeout for each
other one) of both solvers.

    run_uf_bench.py --tovra build/src/main/tovra [--z3 z3] [--timeout 60]
        [--seeds 2] [--keep DIR] [--base="OPTIONS"] [--with="OPTIONS"]
        [--cpu] [--repeat N] [FAMILY:SIZE ...]

--base gives options of every tovra run. With --with, tovra also runs
with those options added on each file; the rows show both times and their
ratio (with/without), so the cost of an option where it changes nothing,
and its gain where it does, can be read off. Write them with "=" (as in
--with="--ite-simp"), since their values start with dashes.
"""

import argparse
import os
import re
import resource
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


# With --cpu, times are the processor seconds (user and system) of the
# solver instead of wall seconds: steadier when the machine is loaded.
CPU_TIME = False


def cpu_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def run(command, timeout):
    """Time, exit code (None on timeout), standard output and error."""
    start = time.perf_counter()
    start_cpu = cpu_seconds()
    try:
        proc = subprocess.run(command, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True,
                              timeout=timeout, check=False)
    except subprocess.TimeoutExpired:
        return timeout, None, "", ""
    seconds = cpu_seconds() - start_cpu if CPU_TIME \
        else time.perf_counter() - start
    return max(seconds, 1e-3), proc.returncode, proc.stdout, proc.stderr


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


def run_tovra(tovra, path, timeout, options=(), repeat=1):
    # Statistics after check-sat go to standard error and list only the
    # values that are not zero. The time is the least of REPEAT runs.
    command = [tovra, "--stats-every-query", "--stats-internal"] \
        + list(options) + [path]
    seconds, code, out, err = run(command, timeout)
    for _ in range(repeat - 1):
        if code is None:
            break
        seconds = min(seconds, run(command, timeout)[0])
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
    parser.add_argument("--base", dest="base_options", default="",
                        help="options of every tovra run")
    parser.add_argument("--with", dest="with_options", default="",
                        help="options of a second tovra run on each file")
    parser.add_argument("--cpu", action="store_true",
                        help="time processor seconds instead of wall seconds")
    parser.add_argument("--repeat", type=int, default=1,
                        help="run tovra this often on each file, keep the "
                        "least time")
    parser.add_argument("specs", nargs="*", metavar="FAMILY:SIZE")
    args = parser.parse_args()
    global CPU_TIME
    CPU_TIME = args.cpu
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

    base_options = args.base_options.split()
    with_options = args.with_options.split()
    print("%-26s %-7s %-7s %9s %9s %7s %9s %9s %10s %9s" % (
        "file", "tovra", "z3", "tovra s", "z3 s", "ratio", "conflicts",
        "decisions", "confl/s", "z3 confl") + ("  %9s %7s" % ("with s", "w/o")
                                               if with_options else ""))
    totals = {}
    with_totals = {}
    disagreements = []
    for stem, path in files:
        mine = run_tovra(args.tovra, path, args.timeout, base_options,
                         args.repeat)
        other = run_tovra(args.tovra, path, args.timeout,
                          base_options + with_options, args.repeat) \
            if with_options else None
        if other and {mine["answer"], other["answer"]} == {"sat", "unsat"}:
            disagreements.append(stem + " (with options)")
        theirs = run_z3(z3, path, args.timeout) if z3 else None
        z3_answer = theirs["answer"] if theirs else "-"
        z3_seconds = theirs["seconds"] if theirs else float("nan")
        if theirs and {mine["answer"], z3_answer} == {"sat", "unsat"}:
            disagreements.append(stem)
        ratio = mine["seconds"] / z3_seconds if theirs else float("nan")
        z3_conflicts = theirs["conflicts"] if theirs else 0
        print("%-26s %-7s %-7s %9.3f %9.3f %7.2f %9d %9d %10.0f %9d" % (
            stem, mine["answer"], z3_answer, mine["seconds"], z3_seconds,
            ratio, mine["conflicts"], mine["decisions"],
            mine["conflicts"] / mine["seconds"], z3_conflicts)
            + ("  %9.3f %7.2f" % (other["seconds"],
                                  other["seconds"] / mine["seconds"])
               if other else ""), flush=True)
        if other:
            pair = with_totals.setdefault(family_of(stem), [0.0, 0.0])
            pair[0] += mine["seconds"]
            pair[1] += other["seconds"]
        entry = totals.setdefault(family_of(stem), [0] * 7)
        entry[0] += 1
        for place, result in ((1, mine), (2, theirs)):
            if result and result["answer"] in ("sat", "unsat"):
                entry[place] += 1
                entry[place + 2] += result["seconds"]
            else:
                entry[place + 2] += 2 * args.timeout
        entry[5] += mine["conflicts"]
        entry[6] += z3_conflicts

    print()
    print("%-18s %5s %6s %6s %10s %10s %7s %10s %10s" % (
        "family", "files", "solved", "z3", "PAR-2", "z3 PAR-2", "ratio",
        "conflicts", "z3 confl"))
    overall = [0] * 7
    for family, entry in sorted(totals.items()) + [("total", overall)]:
        if family != "total":
            overall[:] = [a + b for a, b in zip(overall, entry)]
        count, solved, z3_solved, par2, z3_par2, conflicts, z3_confl = entry
        print("%-18s %5d %6d %6d %10.2f %10.2f %7.2f %10d %10d" % (
            family, count, solved, z3_solved, par2, z3_par2,
            par2 / z3_par2 if z3_par2 else float("nan"), conflicts,
            z3_confl))
    if with_totals:
        print()
        print("%-18s %10s %10s %7s" % ("family", "tovra s", "with s", "w/o"))
        for family, (base, other) in sorted(with_totals.items()):
            print("%-18s %10.3f %10.3f %7.2f" % (family, base, other,
                                                 other / base))
    if not args.keep:
        shutil.rmtree(workdir)
    if disagreements:
        sys.exit("answers differ on: %s" % ", ".join(disagreements))


if __name__ == "__main__":
    main()
