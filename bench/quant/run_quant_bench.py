#!/usr/bin/env python3
"""Times e-matching on the families of gen_quant_families.py.

For each "round" file it runs tovra with one instantiation round under each
"ieval" value and prints the instances added and the complete matches
offered (added plus refused duplicates) per second of e-matching time. For
each "unsat" file it prints the time to unsat of tovra and, when it is on
the path, of z3, in the same run.

    run_quant_bench.py --tovra build/src/main/tovra [--z3 z3] [--timeout 60]
        [--keep DIR] [FAMILY:SIZE ...]
"""

import argparse
import os
import re
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "uf"))
import gen_quant_families  # noqa: E402
from run_uf_bench import result_of, run, run_z3, statistic  # noqa: E402

DEFAULT_SPECS = ["%s:%d" % (family, n)
                 for family in ("simple", "nested", "multi", "merged")
                 for n in (1000, 10000, 100000)]
IEVAL = ("off", "use", "use-learn")


def timer(text, name):
    match = re.search(r"^%s = ([0-9.]+)(ms|s)?$" % re.escape(name), text, re.M)
    if not match:
        return 0.0
    value = float(match.group(1))
    return value / 1000.0 if match.group(2) == "ms" else value


def one_round(tovra, path, ieval, timeout):
    command = [tovra, "--stats-every-query", "--stats-internal",
               "--inst-max-rounds=1", "--ieval=" + ieval, path]
    seconds, code, out, err = run(command, timeout)
    added = statistic(err, "Instantiate::Instantiations_Total")
    offered = added + sum(statistic(err, "Instantiate::" + d) for d in (
        "Duplicate_Inst", "Duplicate_Inst_Eq", "Duplicate_Inst_Entailed"))
    ematch = timer(err, "theory::QuantifiersEngine::time_ematching") or seconds
    return added, offered, ematch, code


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tovra", required=True)
    parser.add_argument("--z3", default="z3")
    parser.add_argument("--timeout", type=float, default=60.0)
    parser.add_argument("--keep", help="write the files here and keep them")
    parser.add_argument("specs", nargs="*", metavar="FAMILY:SIZE")
    args = parser.parse_args()
    z3 = shutil.which(args.z3)
    workdir = args.keep or tempfile.mkdtemp(prefix="quant_bench_")
    os.makedirs(workdir, exist_ok=True)
    specs = args.specs or DEFAULT_SPECS
    rounds = gen_quant_families.generate(
        workdir, 1, [s + ":round" for s in specs])
    print("%-22s %-10s %10s %12s %12s" % (
        "file", "ieval", "instances", "inst/s", "matches/s"))
    for _, _, _, path in rounds:
        stem = os.path.basename(path)[:-len(".smt2")]
        for ieval in IEVAL:
            added, offered, secs, code = one_round(
                args.tovra, path, ieval, args.timeout)
            if code is None:
                print("%-22s %-10s %10s" % (stem, ieval, "timeout"))
                continue
            secs = max(secs, 1e-6)
            print("%-22s %-10s %10d %12.0f %12.0f" % (
                stem, ieval, added, added / secs, offered / secs), flush=True)
    closed = gen_quant_families.generate(
        workdir, 1, [s + ":unsat" for s in specs])
    print("%-22s %-7s %-7s %9s %9s" % ("file", "tovra", "z3", "tovra s",
                                       "z3 s"))
    disagreements = []
    for _, _, _, path in closed:
        stem = os.path.basename(path)[:-len(".smt2")]
        seconds, code, out, _ = run([args.tovra, path], args.timeout)
        mine = result_of(code, out)
        theirs = run_z3(z3, path, args.timeout) if z3 else None
        z3_answer = theirs["answer"] if theirs else "-"
        z3_seconds = theirs["seconds"] if theirs else float("nan")
        if theirs and {mine, z3_answer} == {"sat", "unsat"}:
            disagreements.append(stem)
        print("%-22s %-7s %-7s %9.3f %9.3f" % (
            stem, mine, z3_answer, seconds, z3_seconds), flush=True)
    if not args.keep:
        shutil.rmtree(workdir)
    if disagreements:
        sys.exit("answers differ on: %s" % ", ".join(disagreements))


if __name__ == "__main__":
    main()
