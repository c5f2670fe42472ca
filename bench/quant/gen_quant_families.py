#!/usr/bin/env python3
"""Generates e-matching problem families as SMT-LIB scripts.

Families (NAME SIZE VARIANT gives one file NAME_SIZE_VARIANT_SEED.smt2), each
over SIZE ground terms of an uninterpreted sort:

  simple   forall x. P(f(x)) with the trigger f(x) over SIZE terms f(c_i).
  nested   forall x. f(g(h(x))) = x with the nested trigger f(g(h(x))).
  multi    forall x y z. f(x,y) & g(y,z) => R(x,z) with the multi-trigger
           {f(x,y), g(y,z)} over SIZE random atoms of each of f and g.
  merged   the simple family whose f-terms are built over constants that are
           merged by equalities into few classes, so matching works modulo
           equality.

Variant "round" leaves the problem open (one instantiation round is timed
with --inst-max-rounds=1); "unsat" closes it with a ground fact that one
instance refutes.

Everything is decided by --seed, so a file set is reproducible.

    gen_quant_families.py --out DIR [--seed S] FAMILY:SIZE[:VARIANT] ...
"""

import argparse
import os
import random
import sys


def header(lines, n):
    lines.append("(set-logic UF)")
    lines.append("(declare-sort U 0)")
    for i in range(n):
        lines.append("(declare-const c%d U)" % i)


def simple(rng, n, variant):
    lines = []
    header(lines, n)
    lines.append("(declare-fun f (U) U)")
    lines.append("(declare-fun P (U) Bool)")
    lines.append("(assert (forall ((x U)) (P (f x))))")
    for i in range(n):
        lines.append("(assert (not (= (f c%d) c%d)))" % (i, rng.randrange(n)))
    if variant == "unsat":
        lines.append("(assert (not (P (f c%d))))" % rng.randrange(n))
    return lines


def nested(rng, n, variant):
    lines = []
    header(lines, n)
    for f in ("f", "g", "h"):
        lines.append("(declare-fun %s (U) U)" % f)
    lines.append("(assert (forall ((x U)) (= (f (g (h x))) x)))")
    for i in range(n):
        lines.append("(assert (distinct (h c%d) (g c%d)))" % (i, i))
    if variant == "unsat":
        c = rng.randrange(n)
        lines.append("(assert (not (= (f (g (h c%d))) c%d)))" % (c, c))
    return lines


def multi(rng, n, variant):
    lines = []
    header(lines, n)
    lines.append("(declare-fun f (U U) Bool)")
    lines.append("(declare-fun g (U U) Bool)")
    lines.append("(declare-fun R (U U) Bool)")
    lines.append("(assert (forall ((x U) (y U) (z U)) "
                 "(! (=> (and (f x y) (g y z)) (R x z)) "
                 ":pattern ((f x y) (g y z)))))")
    for i in range(n):
        j = rng.randrange(n)
        lines.append("(assert (f c%d c%d))" % (i, j))
        lines.append("(assert (g c%d c%d))" % (j, rng.randrange(n)))
    if variant == "unsat":
        lines.append("(assert (f c0 c1))")
        lines.append("(assert (g c1 c2))")
        lines.append("(assert (not (R c0 c2)))")
    return lines


def merged(rng, n, variant):
    lines = []
    header(lines, n)
    classes = max(1, n // 100)
    lines.append("(declare-fun f (U) U)")
    lines.append("(declare-fun P (U) Bool)")
    lines.append("(assert (forall ((x U)) (P (f x))))")
    for i in range(n):
        lines.append("(assert (= c%d c%d))" % (i, i % classes))
        lines.append("(assert (not (= (f c%d) c%d)))" % (i, rng.randrange(n)))
    if variant == "unsat":
        lines.append("(assert (not (P (f c%d))))" % rng.randrange(n))
    return lines


FAMILIES = {"simple": simple, "nested": nested, "multi": multi,
            "merged": merged}


def generate(out, seed, specs):
    files = []
    for spec in specs:
        parts = spec.split(":")
        family, size = parts[0], int(parts[1])
        variant = parts[2] if len(parts) > 2 else "round"
        if family not in FAMILIES or variant not in ("round", "unsat"):
            sys.exit("unknown family or variant: %s" % spec)
        rng = random.Random("%s:%d:%s:%d" % (family, size, variant, seed))
        lines = FAMILIES[family](rng, size, variant)
        lines.append("(check-sat)")
        path = os.path.join(out, "%s_%d_%s_%d.smt2"
                            % (family, size, variant, seed))
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        files.append((family, size, variant, path))
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("specs", nargs="+", metavar="FAMILY:SIZE[:VARIANT]")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for _, _, _, path in generate(args.out, args.seed, args.specs):
        print(path)


if __name__ == "__main__":
    main()
