#!/usr/bin/env python3
"""Times the tovra program against z3 on families that quantifier rewriting
decides, generated here as SMT-LIB scripts.

Families (NAME:SIZE gives one file NAME_SIZE.smt2):

  chain   forall x1..xn. x1 != t or x2 != f(x1) or ... or xn != f(xn-1) or
          not P(xn), with P(f^(n-1)(t)) asserted: unsat. Equality
          elimination removes the variables one by one.
  tower   a tower of n nested Boolean existentials, level k fixing
          b_k = not b_(k-1), the last level asking for a parity: "sat" when
          it is the parity of n, "unsat" otherwise (NAME:SIZE:VARIANT).
  alpha   n copies of one quantified formula, each over its own variable
          names, and the negation of one more copy: unsat once a copy is
          seen to be the same formula up to renaming.

For each file it runs tovra and, when it is on the path, z3 in the same run,
checks that the answers agree and prints the answers, wall times and
tovra's number of rewrite steps, so that the growth with n shows.

    gen_rewrite_families.py --tovra build/src/main/tovra [--z3 z3]
        [--timeout 20] [--keep DIR] [FAMILY:SIZE[:VARIANT] ...]
"""

import argparse
import os
import re
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "uf"))
from run_uf_bench import result_of, run, run_z3  # noqa: E402

DEFAULT_SPECS = (["chain:%d" % n for n in (7, 8, 9, 10, 100, 1000)]
                 + ["tower:%d:%s" % (n, v) for n in (10, 100, 1000)
                    for v in ("sat", "unsat")]
                 + ["alpha:%d" % n for n in (10, 100, 1000, 10000)])


def chain(n, _variant):
    lines = ["(set-logic UF)", "(declare-sort U 0)", "(declare-const t U)",
             "(declare-fun f (U) U)", "(declare-fun P (U) Bool)"]
    xs = ["x%d" % k for k in range(1, n + 1)]
    lits = ["(not (= x1 t))"]
    lits += ["(not (= %s (f %s)))" % (xs[k], xs[k - 1]) for k in range(1, n)]
    lits.append("(not (P %s))" % xs[-1])
    decls = " ".join("(%s U)" % x for x in xs)
    lines.append("(assert (forall (%s) (or %s)))" % (decls, " ".join(lits)))
    term = "t"
    for _ in range(n - 1):
        term = "(f %s)" % term
    lines.append("(assert (P %s))" % term)
    return lines


def tower(n, variant):
    lines = ["(set-logic UF)", "(declare-const b0 Bool)"]
    parity = (n % 2 == 1) if variant == "sat" else (n % 2 == 0)
    # b_n = b0 xor (n odd); asking for parity xor b0 is sat exactly when
    # the parities agree.
    last = "(= b%d (xor b0 %s))" % (n, "true" if parity else "false")
    term = last
    for k in range(n, 0, -1):
        term = "(exists ((b%d Bool)) (and (= b%d (not b%d)) %s))" % (
            k, k, k - 1, term)
    lines.append("(assert %s)" % term)
    return lines


def alpha(n, _variant):
    lines = ["(set-logic UF)", "(declare-sort U 0)", "(declare-fun f (U) U)",
             "(declare-fun P (U) Bool)", "(declare-fun Q (U U) Bool)"]

    def copy(k):
        x, y = "x%d" % k, "y%d" % k
        return ("(forall ((%s U) (%s U)) (or (P (f %s)) (Q %s (f %s))))"
                % (x, y, x, y, x))

    for k in range(n):
        lines.append("(assert %s)" % copy(k))
    lines.append("(assert (not %s))" % copy(n))
    return lines


FAMILIES = {"chain": chain, "tower": tower, "alpha": alpha}


def generate(workdir, specs):
    files = []
    for spec in specs:
        parts = spec.split(":")
        family, n = parts[0], int(parts[1])
        variant = parts[2] if len(parts) > 2 else ""
        lines = FAMILIES[family](n, variant)
        lines += ["(check-sat)", "(exit)"]
        stem = "_".join([family, str(n)] + ([variant] if variant else []))
        path = os.path.join(workdir, stem + ".smt2")
        with open(path, "w") as out:
            out.write("\n".join(lines) + "\n")
        files.append(path)
    return files


def rewrite_steps(err):
    match = re.search(r"RewriteStep: (\d+)", err)
    return int(match.group(1)) if match else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tovra", required=True)
    parser.add_argument("--z3", default="z3")
    parser.add_argument("--timeout", type=float, default=20.0,
                        help="seconds per solver and file")
    parser.add_argument("--keep", help="write the files here and keep them")
    parser.add_argument("specs", nargs="*", metavar="FAMILY:SIZE[:VARIANT]")
    args = parser.parse_args()
    z3 = shutil.which(args.z3)
    workdir = args.keep or tempfile.mkdtemp(prefix="quant_rewrite_bench_")
    os.makedirs(workdir, exist_ok=True)
    files = generate(workdir, args.specs or DEFAULT_SPECS)
    print("%-18s %-8s %-8s %9s %9s %12s" % (
        "file", "tovra", "z3", "tovra s", "z3 s", "rewrite steps"))
    disagreements = []
    for path in files:
        seconds, code, out, err = run(
            [args.tovra, "--stats-every-query", "--stats-internal", path],
            args.timeout)
        answer = result_of(code, out)
        zr = run_z3(z3, path, args.timeout) if z3 else None
        zanswer = zr["answer"] if zr else "-"
        zseconds = "%9.3f" % zr["seconds"] if zr else "%9s" % "-"
        stem = os.path.splitext(os.path.basename(path))[0]
        print("%-18s %-8s %-8s %9.3f %s %12d" % (
            stem, answer, zanswer, seconds, zseconds, rewrite_steps(err)))
        if (answer in ("sat", "unsat") and zanswer in ("sat", "unsat")
                and answer != zanswer):
            disagreements.append(stem)
    if not args.keep:
        shutil.rmtree(workdir)
    if disagreements:
        print("answers differ: " + ", ".join(disagreements))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
