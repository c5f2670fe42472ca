#!/usr/bin/env python3
"""Generates parameterised linear arithmetic problem families as SMT-LIB
scripts.

Families (NAME SIZE gives one file NAME_SIZE[_VARIANT]_SEED.smt2):

  lra         sparse random QF_LRA: SIZE bounded real variables and about
              as many rows of 3 to 5 variables with small integer
              coefficients, the right-hand sides drawn so that the system
              sits near the feasibility threshold (some files sat, some
              unsat).
  schedule    QF_IDL job shop: SIZE jobs of 3 tasks on 3 machines, the
              tasks of a machine pairwise ordered one way or the other, the
              makespan bounded just above ("sat") or below ("unsat") a
              schedule known to exist (the greedy one).
  cycle       QF_IDL difference constraints around a cycle of SIZE
              variables with chords, each a choice between two weights;
              the cycle's total weight is negative whatever the choices
              ("unsat") or one choice keeps it at zero ("sat").
  parity      QF_LIA sums with even coefficients over SIZE variables equal
              to odd ("unsat") or even ("sat") constants, spread over a few
              equations that only together expose the gcd.
  knapsack    QF_LIA bounded knapsack: SIZE items with weights, at most
              three of each, the total weight equal to a target that is
              reachable ("sat") or not reachable but within the relaxation
              ("unsat").

Everything is decided by --seed, so a file set is reproducible.

    gen_arith_families.py --out DIR [--seed S] FAMILY:SIZE [FAMILY:SIZE ...]
"""

import argparse
import os
import random
import sys


def finish(lines):
    lines.append("(check-sat)")
    lines.append("(exit)")
    return "\n".join(lines) + "\n"


def num(n):
    return "(- %d)" % -n if n < 0 else str(n)


def linear(pairs):
    terms = [v if c == 1 else "(* %s %s)" % (num(c), v) for c, v in pairs]
    return terms[0] if len(terms) == 1 else "(+ %s)" % " ".join(terms)


def lra(rng, n, variant):
    lines = ["(set-logic QF_LRA)"]
    xs = ["x%d" % i for i in range(n)]
    for x in xs:
        lines.append("(declare-const %s Real)" % x)
        lines.append("(assert (and (<= (- 10) %s) (<= %s 10)))" % (x, x))
    # A hidden point satisfies the rows whose slack is not negative; the
    # negative slacks pull the system towards infeasibility.
    point = [rng.uniform(-10, 10) for _ in xs]
    for _ in range(n):
        chosen = rng.sample(range(n), rng.randint(3, 5))
        pairs = [(rng.choice([-5, -4, -3, -2, -1, 1, 2, 3, 4, 5]), i)
                 for i in chosen]
        value = sum(c * point[i] for c, i in pairs)
        slack = rng.uniform(-1.5, 4.0)
        rhs = int(round(value + slack))
        lines.append("(assert (<= %s %s))" % (
            linear([(c, xs[i]) for c, i in pairs]), num(rhs)))
    return finish(lines)


def schedule(rng, jobs, variant):
    machines = 3
    lines = ["(set-logic QF_IDL)"]
    tasks = []
    for j in range(jobs):
        order = rng.sample(range(machines), machines)
        tasks.append([(m, rng.randint(1, 9)) for m in order])
    names = {}
    for j in range(jobs):
        for k in range(machines):
            names[j, k] = "s_%d_%d" % (j, k)
            lines.append("(declare-const %s Int)" % names[j, k])
    lines.append("(declare-const zero Int)")
    lines.append("(declare-const end Int)")
    for j in range(jobs):
        lines.append("(assert (>= (- %s zero) 0))" % names[j, 0])
        for k in range(1, machines):
            lines.append("(assert (>= (- %s %s) %d))" % (
                names[j, k], names[j, k - 1], tasks[j][k - 1][1]))
        lines.append("(assert (>= (- end %s) %d))" % (
            names[j, machines - 1], tasks[j][machines - 1][1]))
    by_machine = {}
    for j in range(jobs):
        for k in range(machines):
            by_machine.setdefault(tasks[j][k][0], []).append((j, k))
    for ops in by_machine.values():
        for a in range(len(ops)):
            for b in range(a + 1, len(ops)):
                (ja, ka), (jb, kb) = ops[a], ops[b]
                lines.append("(assert (or (>= (- %s %s) %d) (>= (- %s %s) %d)))"
                             % (names[jb, kb], names[ja, ka], tasks[ja][ka][1],
                                names[ja, ka], names[jb, kb], tasks[jb][kb][1]))
    # The greedy schedule gives a makespan that exists; the lower bound is
    # the busiest machine.
    free = [0] * machines
    ready = [0] * jobs
    for k in range(machines):
        for j in range(jobs):
            m, d = tasks[j][k]
            start = max(free[m], ready[j])
            free[m] = ready[j] = start + d
    greedy = max(free)
    load = max(sum(d for j in range(jobs) for m2, d in tasks[j] if m2 == m)
               for m in range(machines))
    bound = greedy if variant == "sat" else load - 1
    lines.append("(assert (<= (- end zero) %d))" % bound)
    return finish(lines)


def cycle(rng, n, variant):
    lines = ["(set-logic QF_IDL)"]
    xs = ["x%d" % i for i in range(n)]
    for x in xs:
        lines.append("(declare-const %s Int)" % x)
    # Edge i: x_{i+1} - x_i <= w, with a choice of two weights; the sum of
    # the smaller choices is -1 ("unsat") or 0 ("sat" keeps that cycle).
    low = [rng.randint(-5, 5) for _ in range(n)]
    low[-1] -= sum(low) + (1 if variant == "unsat" else 0)
    for i in range(n):
        a, b = xs[(i + 1) % n], xs[i]
        high = low[i] + rng.randint(1, 4)
        p = "c%d" % i
        lines.append("(declare-const %s Bool)" % p)
        lines.append("(assert (=> %s (<= (- %s %s) %s)))" % (p, a, b, num(low[i])))
        lines.append("(assert (=> (not %s) (<= (- %s %s) %s)))" % (p, a, b, num(high)))
    # Every high choice needs a compensating chord elsewhere.
    for i in range(n):
        lines.append("(assert (or c%d c%d))" % (i, rng.randrange(n)))
    lines.append("(assert (and %s))" % " ".join("c%d" % i for i in range(n))
                 if variant == "unsat" else "(assert c0)")
    return finish(lines)


def parity(rng, n, variant):
    lines = ["(set-logic QF_LIA)"]
    xs = ["x%d" % i for i in range(n)]
    for x in xs:
        lines.append("(declare-const %s Int)" % x)
    # Equations e_k over disjoint-ish variable sets whose sum has only even
    # coefficients: each alone has solutions, their sum fixes the parity.
    k = max(2, n // 8)
    groups = [xs[i::k] for i in range(k)]
    for g in range(k):
        lines.append("(declare-const y%d Int)" % g)
    for g in range(k):
        pairs = []
        for x in groups[g]:
            pairs.append((rng.choice([2, 4, 6, -2, -4]), x))
        shared = "y%d" % g
        nxt = "y%d" % ((g + 1) % k)
        pairs += [(1, shared), (-1, nxt)]
        rhs = rng.randint(-20, 20) * 2
        if g == k - 1 and variant == "unsat":
            rhs += 1
        lines.append("(assert (= %s %s))" % (linear(pairs), num(rhs)))
    return finish(lines)


def knapsack(rng, n, variant):
    lines = ["(set-logic QF_LIA)"]
    xs = ["x%d" % i for i in range(n)]
    weights = [rng.randint(5, 40) * 6 for _ in range(n)]
    for x in xs:
        lines.append("(declare-const %s Int)" % x)
        lines.append("(assert (and (<= 0 %s) (<= %s 3)))" % (x, x))
    picks = [rng.randint(0, 3) for _ in xs]
    target = sum(w * p for w, p in zip(weights, picks))
    if variant == "unsat":
        # Not a multiple of 6: unreachable, while the relaxation has room.
        target += 3
    lines.append("(assert (= %s %d))" % (
        linear(list(zip(weights, xs))), target))
    # A second, coprime weight row keeps the gcd test from deciding alone.
    second = [rng.randint(1, 9) for _ in xs]
    lines.append("(assert (<= %s %d))" % (
        linear(list(zip(second, xs))), sum(s * p for s, p in zip(second, picks))
        + rng.randint(0, 5)))
    return finish(lines)


FAMILIES = {
    "lra": (lra, [None]),
    "schedule": (schedule, ["sat", "unsat"]),
    "cycle": (cycle, ["sat", "unsat"]),
    "parity": (parity, ["sat", "unsat"]),
    "knapsack": (knapsack, ["sat", "unsat"]),
}

LOGIC = {"lra": "QF_LRA", "schedule": "QF_IDL", "cycle": "QF_IDL",
         "parity": "QF_LIA", "knapsack": "QF_LIA"}


def parse_spec(spec):
    family, _, size = spec.partition(":")
    if family not in FAMILIES or not size.isdigit():
        raise ValueError("bad family spec %r" % spec)
    return family, int(size)


def generate(family, size, seed):
    """(stem, text) for each variant of the family at that size and seed."""
    make, variants = FAMILIES[family]
    out = []
    for variant in variants:
        rng = random.Random("%s %d %s %d" % (family, size, variant, seed))
        stem = "_".join([family, str(size)] + ([variant] if variant else [])
                        + [str(seed)])
        out.append((stem, make(rng, size, variant)))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("specs", nargs="+", metavar="FAMILY:SIZE")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for spec in args.specs:
        family, size = parse_spec(spec)
        for stem, text in generate(family, size, args.seed):
            with open(os.path.join(args.out, stem + ".smt2"), "w") as out:
                out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
