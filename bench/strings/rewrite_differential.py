#!/usr/bin/env python3
"""Differential test of the strings rewriter against z3.

Generates random string, integer and Boolean terms over two string
variables and short constants on the alphabet {a, b} (fixed seed), has the
tovra program simplify each one, and asks z3 whether (distinct t t') is
satisfiable for each term t and its rewritten form t'. A sat answer is a
wrong rewrite: the script prints it and exits with status 1. Answers of
unknown (z3's time limit per query) are counted, not failures.

    rewrite_differential.py --tovra build/src/main/tovra [--z3 z3]
        [--terms 10000] [--seed 1] [--depth 4] [--timeout-ms 2000]
        [--jobs 4]
"""

import argparse
import concurrent.futures
import random
import subprocess
import sys
import tempfile

WORDS = ['""', '"a"', '"b"', '"ab"', '"ba"', '"aa"', '"aab"', '"bab"']
CHARS = ['"a"', '"b"']


class Generator:
    def __init__(self, rng, depth):
        self.rng = rng
        self.depth = depth

    def pick(self, options):
        return self.rng.choice(options)

    def string(self, d):
        if d <= 0 or self.rng.random() < 0.25:
            return self.pick(["x", "y"] + WORDS)
        k = self.rng.randrange(9)
        s, i = self.string, self.integer
        if k == 0:
            return "(str.++ %s %s)" % (s(d - 1), s(d - 1))
        if k == 1:
            return "(str.++ %s %s %s)" % (s(d - 1), s(d - 1), s(d - 1))
        if k == 2:
            return "(str.substr %s %s %s)" % (s(d - 1), i(d - 1), i(d - 1))
        if k == 3:
            return "(str.at %s %s)" % (s(d - 1), i(d - 1))
        if k == 4:
            return "(str.replace %s %s %s)" % (s(d - 1), s(d - 1), s(d - 1))
        if k == 5:
            return "(str.replace_all %s %s %s)" % (s(d - 1), s(d - 1),
                                                  s(d - 1))
        if k == 6:
            return "(str.replace_re %s %s %s)" % (s(d - 1), self.regexp(d - 1),
                                                 s(d - 1))
        if k == 7:
            return "(str.from_int %s)" % i(d - 1)
        return "(ite %s %s %s)" % (self.boolean(d - 1), s(d - 1), s(d - 1))

    def integer(self, d):
        if d <= 0 or self.rng.random() < 0.3:
            return self.pick(["0", "1", "2", "3", "(- 1)"])
        k = self.rng.randrange(5)
        s, i = self.string, self.integer
        if k == 0:
            return "(str.len %s)" % s(d - 1)
        if k == 1:
            return "(str.indexof %s %s %s)" % (s(d - 1), s(d - 1), i(d - 1))
        if k == 2:
            return "(+ %s %s)" % (i(d - 1), i(d - 1))
        if k == 3:
            return "(str.to_int %s)" % s(d - 1)
        return "(- %s %s)" % (i(d - 1), i(d - 1))

    def boolean(self, d):
        k = self.rng.randrange(8)
        s = self.string
        if k == 0:
            return "(str.contains %s %s)" % (s(d - 1), s(d - 1))
        if k == 1:
            return "(str.prefixof %s %s)" % (s(d - 1), s(d - 1))
        if k == 2:
            return "(str.suffixof %s %s)" % (s(d - 1), s(d - 1))
        if k == 3:
            return "(= %s %s)" % (s(d - 1), s(d - 1))
        if k == 4:
            return "(str.in_re %s %s)" % (s(d - 1), self.regexp(d - 1))
        if k == 5:
            return "(str.<= %s %s)" % (s(d - 1), s(d - 1))
        if k == 6:
            return "(<= %s %s)" % (self.integer(d - 1), self.integer(d - 1))
        return "(str.is_digit %s)" % s(d - 1)

    def regexp(self, d):
        if d <= 0 or self.rng.random() < 0.3:
            return self.pick(["(str.to_re %s)" % w for w in WORDS]
                             + ["re.allchar", "re.none", "re.all",
                                '(re.range "a" "b")'])
        k = self.rng.randrange(9)
        r = self.regexp
        if k == 0:
            return "(re.* %s)" % r(d - 1)
        if k == 1:
            return "(re.++ %s %s)" % (r(d - 1), r(d - 1))
        if k == 2:
            return "(re.union %s %s)" % (r(d - 1), r(d - 1))
        if k == 3:
            return "(re.inter %s %s)" % (r(d - 1), r(d - 1))
        if k == 4:
            return "(re.comp %s)" % r(d - 1)
        if k == 5:
            return "(re.opt %s)" % r(d - 1)
        if k == 6:
            return "(re.+ %s)" % r(d - 1)
        if k == 7:
            lo = self.rng.randrange(3)
            return "((_ re.loop %d %d) %s)" % (lo, lo + self.rng.randrange(3),
                                              r(d - 1))
        return "(str.to_re %s)" % self.string(d - 1)

    def term(self):
        k = self.rng.randrange(3)
        if k == 0:
            return self.string(self.depth)
        if k == 1:
            return self.integer(self.depth)
        return self.boolean(self.depth)


HEADER = "(set-logic ALL)\n(declare-const x String)\n(declare-const y String)\n"


def run(cmd, text):
    with tempfile.NamedTemporaryFile("w", suffix=".smt2") as f:
        f.write(text)
        f.flush()
        out = subprocess.run(cmd + [f.name], capture_output=True, text=True)
    return out.stdout.splitlines()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tovra", required=True)
    ap.add_argument("--z3", default="z3")
    ap.add_argument("--terms", type=int, default=10000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--depth", type=int, default=4)
    ap.add_argument("--timeout-ms", type=int, default=2000)
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()

    gen = Generator(random.Random(args.seed), args.depth)
    terms = [gen.term() for _ in range(args.terms)]
    simplified = run([args.tovra],
                     HEADER + "".join("(simplify %s)\n" % t for t in terms))
    if len(simplified) != len(terms):
        sys.exit("tovra answered %d of %d simplifications"
                 % (len(simplified), len(terms)))
    queries, errors, unchanged = [], 0, 0
    for t, r in zip(terms, simplified):
        if r.startswith("(error"):
            errors += 1
            print("tovra error on %s: %s" % (t, r))
        elif r == t:
            unchanged += 1
        else:
            queries.append((t, r))
    def ask(chunk):
        # A z3 process that stops early (a crash on one query) is restarted
        # after that query, which counts as unknown.
        result = []
        while len(result) < len(chunk):
            rest = chunk[len(result):]
            part = run([args.z3, "-t:%d" % args.timeout_ms],
                       HEADER + "".join(
                           "(push 1)\n(assert (distinct %s %s))\n"
                           "(check-sat)\n(pop 1)\n" % q for q in rest))
            part = [a for a in part if not a.startswith("(error")]
            result.extend(part[:len(rest)])
            if len(part) < len(rest):
                result.append("crash")
        return result

    size = (len(queries) + args.jobs - 1) // args.jobs
    chunks = [queries[i:i + size] for i in range(0, len(queries), size)]
    answers = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for part in pool.map(ask, chunks):
            answers.extend(part)
    counts = {"sat": 0, "unsat": 0, "unknown": 0}
    for (t, r), a in zip(queries, answers):
        counts[a if a in counts else "unknown"] += 1
        if a == "sat":
            print("WRONG REWRITE:\n  %s\n  -> %s" % (t, r))
    crashes = answers.count("crash")
    if crashes:
        print("z3 stopped on %d queries (counted as unknown)" % crashes)
    print("terms %d: rewritten %d, unchanged %d, tovra errors %d; "
          "z3: unsat %d, sat %d, unknown %d"
          % (len(terms), len(queries), unchanged, errors, counts["unsat"],
             counts["sat"], counts["unknown"]))
    sys.exit(1 if counts["sat"] or errors else 0)


if __name__ == "__main__":
    main()
