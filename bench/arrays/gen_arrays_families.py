#!/usr/bin/env python3
"""Generates parameterised QF_AX problem families as SMT-LIB scripts.

Families (NAME SIZE VARIANT gives one file NAME_SIZE_VARIANT_SEED.smt2):

  storecomm   n writes at distinct indices into one array, in two different
              orders: the two arrays are equal ("unsat" asserts that they
              differ). In "sat" two indices written in different orders with
              different values may be equal.
  swap        n swaps of two entries of an array, then the same swaps in
              reverse order: the array is back ("unsat" asserts that it is
              not). In "sat" one swap of the second half is at other indices.
  chain       a chain of n writes read at an index distinct from every
              written one: the read is the bottom array's ("unsat" asserts
              that it is not). In "sat" one written index may be the read one.

Everything is decided by --seed, so a file set is reproducible.

    gen_arrays_families.py --out DIR [--seed S] FAMILY:SIZE[:VARIANT] ...
"""

import argparse
import os
import random
import sys


def header(lines):
    lines.append("(set-logic QF_AX)")
    lines.append("(declare-sort Index 0)")
    lines.append("(declare-sort Element 0)")


def declare(lines, names, sort):
    for name in names:
        lines.append("(declare-const %s %s)" % (name, sort))


def finish(lines):
    lines.append("(check-sat)")
    lines.append("(exit)")
    return "\n".join(lines) + "\n"


def stores(base, writes):
    """The nested write of the (index, value) pairs, first innermost."""
    term = base
    for i, e in writes:
        term = "(store %s %s %s)" % (term, i, e)
    return term


def storecomm(rng, n, variant):
    lines = []
    header(lines)
    idx = ["i%d" % k for k in range(n)]
    val = ["e%d" % k for k in range(n)]
    declare(lines, ["a"], "(Array Index Element)")
    declare(lines, idx, "Index")
    declare(lines, val, "Element")
    order = list(range(n))
    rng.shuffle(order)
    first = stores("a", [(idx[k], val[k]) for k in range(n)])
    second = stores("a", [(idx[k], val[k]) for k in order])
    pairs = [(x, y) for x in range(n) for y in range(x + 1, n)]
    if variant == "sat":
        # Two indices whose writes come in different orders may meet.
        pos = {k: p for p, k in enumerate(order)}
        swapped = [(x, y) for x, y in pairs if pos[x] > pos[y]]
        x, y = rng.choice(swapped) if swapped else pairs[0]
        pairs.remove((x, y))
        lines.append("(assert (not (= %s %s)))" % (val[x], val[y]))
    for x, y in pairs:
        lines.append("(assert (not (= %s %s)))" % (idx[x], idx[y]))
    lines.append("(assert (not (= %s %s)))" % (first, second))
    return finish(lines)


def swap(rng, n, variant):
    lines = []
    header(lines)
    declare(lines, ["a"], "(Array Index Element)")
    idx = ["i%d" % k for k in range(n + 1)]
    declare(lines, idx, "Index")
    steps = [tuple(rng.sample(idx, 2)) for _ in range(n)]
    back = list(reversed(steps))
    if variant == "sat":
        k = rng.randrange(n)
        back[k] = tuple(rng.sample(idx, 2))
        while set(back[k]) == set(steps[n - 1 - k]):
            back[k] = tuple(rng.sample(idx, 2))
    name = "a"
    for step, (i, j) in enumerate(steps + back):
        # Each swap is one array: the same term is not written out twice.
        nxt = "s%d" % step
        lines.append(
            "(declare-const %s (Array Index Element))" % nxt)
        lines.append(
            "(assert (= %s (store (store %s %s (select %s %s)) %s (select %s %s))))"
            % (nxt, name, i, name, j, j, name, i))
        name = nxt
    lines.append("(assert (not (= %s a)))" % name)
    return finish(lines)


def chain(rng, n, variant):
    lines = []
    header(lines)
    idx = ["i%d" % k for k in range(n)]
    val = ["e%d" % k for k in range(n)]
    declare(lines, ["a"], "(Array Index Element)")
    declare(lines, idx + ["j"], "Index")
    declare(lines, val, "Element")
    keep = list(range(n))
    if variant == "sat":
        keep.remove(rng.randrange(n))
    for k in keep:
        lines.append("(assert (not (= j %s)))" % idx[k])
    top = stores("a", list(zip(idx, val)))
    lines.append("(assert (not (= (select %s j) (select a j))))" % top)
    return finish(lines)


FAMILIES = {"storecomm": storecomm, "swap": swap, "chain": chain}


def generate(out, seed, specs):
    """Writes the files of the specs (FAMILY:SIZE[:VARIANT]); returns
    (family, size, variant, path) per file."""
    made = []
    for spec in specs:
        parts = spec.split(":")
        family, size = parts[0], int(parts[1])
        variants = [parts[2]] if len(parts) > 2 else ["unsat", "sat"]
        for variant in variants:
            rng = random.Random("%s %d %s %d" % (family, size, variant, seed))
            text = FAMILIES[family](rng, size, variant)
            path = os.path.join(
                out, "%s_%d_%s_%d.smt2" % (family, size, variant, seed))
            with open(path, "w") as f:
                f.write(text)
            made.append((family, size, variant, path))
    return made


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--out", required=True)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("specs", nargs="+")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for spec in args.specs:
        if spec.split(":")[0] not in FAMILIES:
            ap.error("unknown family in %s" % spec)
    for _, _, _, path in generate(args.out, args.seed, args.specs):
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
