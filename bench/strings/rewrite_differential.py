#!/usr/bin/env python3
"""Differential test of the strings rewriter against z3.

Generates random string, integer and Boolean terms over two string
variables and short constants on the alphabet {a, b} (fixed seed), has the
tovra program simplify each one, and asks z3 whether (distinct t t') is
satisfiable for each term t and its rewritten form t'. A sat answer is a
wrong rewrite: the script prints it and exits with status 1. A pair z3
cannot decide in its time limit is compared again at every pair of small
values of x and y, where a sat answer is a wrong rewrite too; what stays
undecided is counted, not a failure.

    rewrite_differential.py --tovra build/src/main/tovra [--z3 z3]
        [--terms 10000] [--seed 1] [--depth 4] [--timeout-ms 2000]
        [--jobs 4]
"""

import argparse
import concurrent.futures
import os
import random
import select
import subprocess
import sys
import tempfile
import time

WORDS = ['""', '"a"', '"b"', '"ab"', '"ba"', '"aa"', '"aab"', '"bab"']
# Values of x and y at which a pair z3 cannot decide symbolically is compared.
GROUND = ['""', '"a"', '"b"', '"ab"', '"ba"', '"aab"']


class Generator:
    def __init__(self, rng, depth):
        self.rng = rng
        self.depth = depth

    def pick(self, options):
        return self.rng.choice(options)

    def string(self, d):
        if d <= 0 or self.rng.random() < 0.25:
            return self.pick(["x", "y"] + WORDS)
        # No str.replace_re: z3 leaves every query with it undecided.
        k = self.rng.randrange(8)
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


class Z3:
    """One interactive z3 process; a query it does not answer within its
    time limit and a grace period (z3 does not always keep the limit) is
    unknown, and the process is replaced."""

    def __init__(self, args):
        self.args = args
        self.proc = None
        self.pending = b""

    def start(self):
        self.proc = subprocess.Popen(
            [self.args.z3, "-in", "-t:%d" % self.args.timeout_ms],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL)
        self.pending = b""
        self.proc.stdin.write(HEADER.encode())

    def stop(self):
        if self.proc is not None:
            self.proc.kill()
            self.proc.wait()
            self.proc = None

    def line(self, deadline):
        while b"\n" not in self.pending:
            left = deadline - time.monotonic()
            fd = self.proc.stdout.fileno()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                return None
            data = os.read(fd, 4096)
            if not data:
                return None
            self.pending += data
        text, self.pending = self.pending.split(b"\n", 1)
        return text.decode().strip()

    def ask(self, assertion):
        if self.proc is None:
            self.start()
        try:
            self.proc.stdin.write(("(push 1)\n(assert %s)\n(check-sat)\n"
                                   "(pop 1)\n" % assertion).encode())
            self.proc.stdin.flush()
        except BrokenPipeError:
            self.stop()
            return "crash"
        deadline = time.monotonic() + self.args.timeout_ms / 1000 + 10
        answer = self.line(deadline)
        # A rejected assertion leaves z3 answering for the empty context.
        rejected = answer is not None and answer.startswith("(error")
        if rejected:
            answer = self.line(deadline)
        if answer is None:
            self.stop()
            return "crash"
        return "unknown" if rejected else answer


def ask_all(args, assertions):
    """z3's answers to each assertion alone, in --jobs parallel processes."""
    def ask(chunk):
        z3 = Z3(args)
        try:
            return [z3.ask(a) for a in chunk]
        finally:
            z3.stop()

    if not assertions:
        return []
    size = (len(assertions) + args.jobs - 1) // args.jobs
    chunks = [assertions[i:i + size]
              for i in range(0, len(assertions), size)]
    answers = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for part in pool.map(ask, chunks):
            answers.extend(part)
    return answers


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
    symbolic = ask_all(args, ["(distinct %s %s)" % q for q in queries])
    # z3 often gives up on the symbolic query; the same pair is then compared
    # at small values of x and y, where z3 decides.
    unknown = [k for k, a in enumerate(symbolic) if a not in ("sat", "unsat")]
    ground = ask_all(args, ["(and (= x %s) (= y %s) (distinct %s %s))"
                            % (vx, vy, queries[k][0], queries[k][1])
                            for k in unknown for vx in GROUND
                            for vy in GROUND])
    answers = list(symbolic)
    for n, k in enumerate(unknown):
        part = ground[n * len(GROUND) ** 2:(n + 1) * len(GROUND) ** 2]
        if "sat" in part:
            answers[k] = "sat"
        elif all(a == "unsat" for a in part):
            answers[k] = "ground"
    counts = {"sat": 0, "unsat": 0, "ground": 0, "unknown": 0}
    for (t, r), a in zip(queries, answers):
        counts[a if a in counts else "unknown"] += 1
        if a == "sat":
            print("WRONG REWRITE:\n  %s\n  -> %s" % (t, r))
    crashes = (symbolic + ground).count("crash")
    if crashes:
        print("z3 stopped or overran its time limit on %d queries (counted "
              "as unknown)" % crashes)
    print("terms %d: rewritten %d, unchanged %d, tovra errors %d; "
          "z3: unsat %d, sat %d, unknown %d of which unsat at all %d small "
          "values of x and y %d"
          % (len(terms), len(queries), unchanged, errors, counts["unsat"],
             counts["sat"], counts["ground"] + counts["unknown"],
             len(GROUND) ** 2, counts["ground"]))
    sys.exit(1 if counts["sat"] or errors else 0)


if __name__ == "__main__":
    main()
