#!/usr/bin/env python3
"""Generates parameterised QF_UF problem families as SMT-LIB scripts.

Families (NAME SIZE gives one file NAME_SIZE[_VARIANT]_SEED.smt2):

  diamond     equality diamonds over n segments; x0 and xn are equal on every
              path ("unsat" asserts x0 /= xn) unless one segment has a branch
              that leaves the chain ("sat").
  pigeon      n+1 (unsat) or n (sat) pigeons, each equal to one of n distinct
              holes, all pigeons distinct.
  pigeonfun   the pigeonhole principle over an injective function: n+1
              (unsat) or n (sat) distinct pigeons are mapped by f into n
              distinct holes, and g(f(p)) = p makes f injective.
  quasigroup  quasigroup classification in the small: two binary
              operations op and op2 over n distinct elements, each a Latin
              square (every product is an element, rows and columns hold
              distinct products), op with the identity ((y x) y) y = x on
              every pair, op2 idempotent ("idem") or without any
              idempotent element ("nonidem"), and a bijection h that is an
              isomorphism from op to op2.
  cycle       congruence chains: f^a(x) = x and f^b(x) = x with gcd(a, b) = 1
              force f(x) = x; n constants each pick one of two such cycle
              lengths or an equality with the next constant, and the last one
              must be moved by f.
  cnf         random 3-CNF (clause/variable ratio given by --ratio) over
              equalities and predicates of function applications over n
              constants.
  ite         chains of n if-then-else terms over function applications,
              with random equalities and disequalities between the chains.
  boolite     four chains (nested lets) of n Boolean if-then-else formulas
              whose branches share subformulas, some branches false
              (chains that compress to conjunctions), over equalities and
              predicates.
  constite    (QF_LIA, or QF_BV with variant bv) if-then-else trees of
              depth n with constant leaves, compared with each other and
              with constants: the shape that ITE simplification folds.

Everything is decided by --seed, so a file set is reproducible.

    gen_uf_families.py --out DIR [--seed S] FAMILY:SIZE [FAMILY:SIZE ...]
"""

import argparse
import math
import os
import random
import sys


def header(lines, sorts=("U",)):
    lines.append("(set-logic QF_UF)")
    for sort in sorts:
        lines.append("(declare-sort %s 0)" % sort)


def declare_consts(lines, names, sort="U"):
    for name in names:
        lines.append("(declare-const %s %s)" % (name, sort))


def finish(lines):
    lines.append("(check-sat)")
    lines.append("(exit)")
    return "\n".join(lines) + "\n"


def diamond(rng, n, variant):
    lines = []
    header(lines)
    xs = ["x%d" % i for i in range(n + 1)]
    ys = ["y%d" % i for i in range(n)]
    zs = ["z%d" % i for i in range(n)]
    declare_consts(lines, xs + ys + zs)
    leak = rng.randrange(n) if variant == "sat" else -1
    if leak >= 0:
        declare_consts(lines, ["w"])
    for i in range(n):
        top = "(and (= %s %s) (= %s %s))" % (xs[i], ys[i], ys[i], xs[i + 1])
        bottom = "(and (= %s %s) (= %s %s))" % (xs[i], zs[i], zs[i],
                                                xs[i + 1])
        # Shuffle the branches so that the first decision is not always the
        # same side.
        branches = [top, bottom]
        rng.shuffle(branches)
        if i == leak:
            branches.append("(and (= %s w) (distinct w %s))" % (xs[i],
                                                                xs[i + 1]))
        lines.append("(assert (or %s))" % " ".join(branches))
    lines.append("(assert (distinct %s %s))" % (xs[0], xs[n]))
    return finish(lines)


def pigeons_and_holes(n, variant):
    """The script's start, the n holes and the n+1 (unsat) or n pigeons."""
    lines = []
    header(lines)
    holes = ["h%d" % j for j in range(n)]
    count = n + 1 if variant == "unsat" else n
    pigeons = ["p%d" % i for i in range(count)]
    declare_consts(lines, holes + pigeons)
    return lines, holes, pigeons


def pigeon(rng, n, variant):
    lines, holes, pigeons = pigeons_and_holes(n, variant)
    lines.append("(assert (distinct %s))" % " ".join(holes))
    order = list(range(len(pigeons)))
    rng.shuffle(order)
    for i in order:
        lines.append("(assert (or %s))" % " ".join(
            "(= %s %s)" % (pigeons[i], h) for h in holes))
    lines.append("(assert (distinct %s))" % " ".join(pigeons))
    return finish(lines)


def pigeonfun(rng, n, variant):
    lines, holes, pigeons = pigeons_and_holes(n, variant)
    lines.append("(declare-fun f (U) U)")
    lines.append("(declare-fun g (U) U)")
    lines.append("(assert (distinct %s))" % " ".join(holes))
    lines.append("(assert (distinct %s))" % " ".join(pigeons))
    order = list(range(len(pigeons)))
    rng.shuffle(order)
    for i in order:
        lines.append("(assert (or %s))" % " ".join(
            "(= (f %s) %s)" % (pigeons[i], h) for h in holes))
        lines.append("(assert (= (g (f %s)) %s))" % (pigeons[i], pigeons[i]))
    return finish(lines)


def quasigroup(rng, n, variant):
    lines = []
    header(lines)
    elements = ["e%d" % i for i in range(n)]
    declare_consts(lines, elements)
    lines.append("(declare-fun op (U U) U)")
    lines.append("(declare-fun op2 (U U) U)")
    lines.append("(declare-fun h (U) U)")
    lines.append("(assert (distinct %s))" % " ".join(elements))

    def app(function, x, y):
        return "(%s %s %s)" % (function, x, y)

    for function in ("op", "op2"):
        cells = [(i, j) for i in range(n) for j in range(n)]
        rng.shuffle(cells)
        for i, j in cells:
            lines.append("(assert (or %s))" % " ".join(
                "(= %s %s)" % (app(function, elements[i], elements[j]), e)
                for e in elements))
        for i in range(n):
            lines.append("(assert (distinct %s))" % " ".join(
                app(function, elements[i], e) for e in elements))
            lines.append("(assert (distinct %s))" % " ".join(
                app(function, e, elements[i]) for e in elements))
    for x in elements:
        for y in elements:
            lines.append("(assert (= %s %s))" % (
                app("op", app("op", app("op", y, x), y), y), x))
    for e in elements:
        diagonal = "(= %s %s)" % (app("op2", e, e), e)
        lines.append("(assert %s)" % (diagonal if variant == "idem" else
                                      "(not %s)" % diagonal))
    for e in elements:
        lines.append("(assert (or %s))" % " ".join(
            "(= (h %s) %s)" % (e, image) for image in elements))
    lines.append("(assert (distinct %s))" % " ".join(
        "(h %s)" % e for e in elements))
    for x in elements:
        for y in elements:
            lines.append("(assert (= (h %s) %s))" % (
                app("op", x, y), app("op2", "(h %s)" % x, "(h %s)" % y)))
    return finish(lines)


def apply_power(function, term, power):
    return "(%s " % function * power + term + ")" * power


def coprime_pair(rng, low, high):
    while True:
        a = rng.randint(low, high)
        b = rng.randint(low, high)
        if a != b and math.gcd(a, b) == 1:
            return a, b


def cycle(rng, n, variant):
    del variant
    lines = []
    header(lines)
    xs = ["x%d" % i for i in range(n + 1)]
    declare_consts(lines, xs)
    lines.append("(declare-fun f (U) U)")
    lines.append("(declare-fun g (U) U)")
    for i in range(n):
        a, b = coprime_pair(rng, 3, 12)
        x, nxt = xs[i], xs[i + 1]
        # Either x is fixed by f (both cycle lengths hold), or x and its
        # successor agree under g and f moves x: the search must discover
        # which combinations propagate to the end of the chain.
        lines.append("(assert (or (and (= %s %s) (= %s %s)) "
                     "(and (= (g %s) (g %s)) (= %s %s))))" % (
                         apply_power("f", x, a), x, apply_power("f", x, b),
                         x, x, nxt, x, nxt))
        lines.append("(assert (or (= %s %s) (= %s %s)))" % (
            apply_power("f", x, rng.randint(2, 6)), x,
            apply_power("g", nxt, rng.randint(1, 3)), nxt))
    lines.append("(assert (distinct (f %s) %s))" % (xs[n], xs[n]))
    lines.append("(assert (distinct (f %s) %s))" % (xs[0], xs[0]))
    return finish(lines)


def cnf(rng, n, variant, ratio):
    del variant
    lines = []
    header(lines)
    consts = ["c%d" % i for i in range(n)]
    declare_consts(lines, consts)
    lines.append("(declare-fun f (U) U)")
    lines.append("(declare-fun g (U U) U)")
    lines.append("(declare-fun p (U) Bool)")
    lines.append("(declare-fun q (U U) Bool)")

    def term():
        choice = rng.random()
        if choice < 0.5:
            return rng.choice(consts)
        if choice < 0.8:
            return "(f %s)" % rng.choice(consts)
        return "(g %s %s)" % (rng.choice(consts), rng.choice(consts))

    def atom():
        choice = rng.random()
        if choice < 0.7:
            return "(= %s %s)" % (term(), term())
        if choice < 0.85:
            return "(p %s)" % term()
        return "(q %s %s)" % (rng.choice(consts), rng.choice(consts))

    # A pool of atoms about the size of the variable count, so that the
    # clause/variable ratio means what it does for propositional 3-CNF.
    pool = sorted({atom() for _ in range(3 * n)})
    for _ in range(int(round(ratio * len(pool)))):
        literals = []
        for a in rng.sample(pool, 3):
            literals.append(a if rng.random() < 0.5 else "(not %s)" % a)
        lines.append("(assert (or %s))" % " ".join(literals))
    return finish(lines)


def ite(rng, n, variant):
    del variant
    lines = []
    header(lines)
    consts = ["a%d" % i for i in range(n)]
    declare_consts(lines, consts)
    lines.append("(declare-fun f (U) U)")
    lines.append("(declare-fun h (U U) U)")
    lines.append("(declare-fun b (U) Bool)")
    chains = []
    for chain in range(3):
        name = "t%d_" % chain
        previous = rng.choice(consts)
        for i in range(n):
            c = rng.choice(consts)
            d = rng.choice(consts)
            condition = rng.choice(["(= %s %s)" % (previous, c),
                                    "(b %s)" % previous,
                                    "(= (f %s) %s)" % (c, d)])
            body = "(ite %s (f %s) (h %s %s))" % (condition, previous,
                                                  previous, d)
            lines.append("(define-fun %s%d () U %s)" % (name, i, body))
            previous = "%s%d" % (name, i)
        chains.append(name)
    for _ in range(n):
        left = "%s%d" % (rng.choice(chains), rng.randrange(n))
        right = "%s%d" % (rng.choice(chains), rng.randrange(n))
        if rng.random() < 0.5:
            lines.append("(assert (= %s %s))" % (left, right))
        else:
            lines.append("(assert (or (distinct %s %s) (= %s %s)))" % (
                left, right, rng.choice(consts), rng.choice(consts)))
    lines.append("(assert (distinct %s))" % " ".join(
        "%s%d" % (chain, n - 1) for chain in chains))
    return finish(lines)


def boolite(rng, n, variant):
    lines = []
    header(lines)
    consts = ["a%d" % i for i in range(max(4, n // 4))]
    declare_consts(lines, consts)
    lines.append("(declare-fun f (U) U)")
    lines.append("(declare-fun p (U) Bool)")

    def atom():
        x, y = rng.sample(consts, 2)
        return rng.choice(["(= %s %s)" % (x, y), "(p %s)" % x,
                           "(= (f %s) %s)" % (x, y)])

    shared = ["s%d" % i for i in range(max(2, n // 8))]
    for name in shared:
        lines.append("(define-fun %s () Bool (or %s %s))" % (
            name, atom(), atom()))
    # Each chain is one assertion of nested lets, so that every link is
    # shared by the next one (a DAG, not an exponential tree).
    for chain in range(4):
        current = rng.choice(shared)
        opened = []
        for i in range(n):
            condition = rng.choice([atom(), rng.choice(shared)])
            other = rng.choice(["false", atom(), rng.choice(shared)])
            if rng.random() < 0.5:
                formula = "(ite %s %s %s)" % (condition, current, other)
            else:
                formula = "(ite %s %s %s)" % (condition, other, current)
            current = "c%d_%d" % (chain, i)
            opened.append("(let ((%s %s))" % (current, formula))
        lines.append("(assert %s (or %s %s)%s)" % (
            "\n  ".join(opened), current, rng.choice(shared), ")" * n))
    lines.append("(assert (not (= (f %s) %s)))" % tuple(rng.sample(consts, 2)))
    return finish(lines)


def constite(rng, n, variant):
    bv = variant == "bv"
    lines = ["(set-logic %s)" % ("QF_BV" if bv else "QF_LIA")]
    conds = ["c%d" % i for i in range(n)]
    for c in conds:
        lines.append("(declare-const %s Bool)" % c)
    if bv:
        lines.append("(declare-const x (_ BitVec 8))")
        literal = lambda v: "(_ bv%d 8)" % v  # noqa: E731
    else:
        lines.append("(declare-const x Int)")
        literal = str

    def tree(depth):
        if depth == 0:
            return literal(rng.randrange(8))
        return "(ite %s %s %s)" % (rng.choice(conds), tree(depth - 1),
                                   tree(depth - 1) if rng.random() < 0.3
                                   else literal(rng.randrange(8)))

    trees = [tree(n) for _ in range(6)]
    less = "bvult" if bv else "<"
    for i in range(0, len(trees), 2):
        lines.append("(assert (or (= %s %s) (%s %s %s)))" % (
            trees[i], trees[i + 1], less, trees[i], literal(3)))
    lines.append("(assert (= x %s))" % trees[0])
    lines.append("(assert (distinct x %s))" % literal(rng.randrange(8)))
    return finish(lines)


FAMILIES = {
    "diamond": (diamond, ["unsat", "sat"]),
    "pigeon": (pigeon, ["unsat", "sat"]),
    "pigeonfun": (pigeonfun, ["unsat", "sat"]),
    "quasigroup": (quasigroup, ["idem", "nonidem"]),
    "cycle": (cycle, [None]),
    "cnf": (cnf, [None]),
    "ite": (ite, [None]),
    "boolite": (boolite, [None]),
    "constite": (constite, ["int", "bv"]),
}


def generate(family, size, seed, ratio):
    """(file stem, script text) pairs of one family at one size."""
    generator, variants = FAMILIES[family]
    result = []
    for variant in variants:
        rng = random.Random("%s/%d/%s/%d" % (family, size, variant, seed))
        stem = "%s_%d" % (family, size)
        if variant:
            stem += "_" + variant
        stem += "_%d" % seed
        if family == "cnf":
            text = generator(rng, size, variant, ratio)
        else:
            text = generator(rng, size, variant)
        result.append((stem, text))
    return result


def parse_spec(spec):
    family, _, size = spec.partition(":")
    if family not in FAMILIES or not size.isdigit() or int(size) < 1:
        raise argparse.ArgumentTypeError(
            "expected FAMILY:SIZE with FAMILY one of %s" %
            ", ".join(sorted(FAMILIES)))
    return family, int(size)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="directory to write to")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--ratio", type=float, default=4.0,
                        help="clause/atom ratio of the cnf family")
    parser.add_argument("specs", nargs="+", type=parse_spec,
                        metavar="FAMILY:SIZE")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for family, size in args.specs:
        for stem, text in generate(family, size, args.seed, args.ratio):
            path = os.path.join(args.out, stem + ".smt2")
            with open(path, "w") as out:
                out.write(text)
            print(path)


if __name__ == "__main__":
    sys.exit(main())
