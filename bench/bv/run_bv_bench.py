#!/usr/bin/env python3
"""Times the tovra program against z3 on the multiplier commutativity miter.

For each width, the file asks whether x*y can differ from y'*x when y' is
pinned to y by two comparisons (which no preprocessing solves away, so that
the two products keep different factor orders and both multiplier circuits
are bit-blasted). The answer is unsat. Prints one row per width: the
answers and wall times of both programs.

    run_bv_bench.py --tovra build/src/main/tovra [--z3 z3] [--timeout 60]
        [WIDTH ...]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

DEFAULT_WIDTHS = [8, 12, 16, 24, 32]


def miter(width):
    # y2 is declared first, so that ordering the factors of a product by
    # node id keeps it in front of x in one product and behind in the other.
    return "\n".join([
        "(set-logic QF_BV)",
        "(declare-const y2 (_ BitVec %d))" % width,
        "(declare-const x (_ BitVec %d))" % width,
        "(declare-const y (_ BitVec %d))" % width,
        "(assert (bvule y y2))",
        "(assert (bvule y2 y))",
        "(assert (not (= (bvmul x y) (bvmul y2 x))))",
        "(check-sat)",
        ""])


def run(command, timeout):
    start = time.perf_counter()
    try:
        p = subprocess.run(command, capture_output=True, text=True,
                           timeout=timeout)
        answer = p.stdout.strip().splitlines()[0] if p.stdout.strip() else \
            "error"
    except subprocess.TimeoutExpired:
        answer = "timeout"
    return answer, time.perf_counter() - start


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tovra", required=True)
    ap.add_argument("--z3", default="z3")
    ap.add_argument("--timeout", type=float, default=60)
    ap.add_argument("widths", nargs="*", type=int)
    a = ap.parse_args()
    widths = a.widths or DEFAULT_WIDTHS
    z3 = shutil.which(a.z3)
    print("%6s %10s %9s %10s %9s" % ("width", "tovra", "time", "z3", "time"))
    with tempfile.TemporaryDirectory() as tmp:
        for w in widths:
            path = os.path.join(tmp, "miter%d.smt2" % w)
            with open(path, "w") as f:
                f.write(miter(w))
            me = run([a.tovra, path], a.timeout)
            zz = run([z3, path], a.timeout) if z3 else ("-", 0.0)
            print("%6d %10s %9.2f %10s %9.2f" % (w, me[0], me[1], zz[0], zz[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
