#!/usr/bin/env python3
"""Checks the soundness of variable elimination in quantified formulas
against z3 on a table of small cases.

Each case is a quantified formula where a wrong elimination flips the
answer: a substitute of the wrong type, an integer isolated with a
coefficient, a theory literal that only implies the equality, a bound
inside an unanalysed atom, a chain whose substitutes refer to each other.
tovra's answer must be z3's answer or unknown; a different sat/unsat is
reported as WRONG and makes the exit code 1.

    var_elim_cases.py --tovra build/src/main/tovra [--z3 z3] [--timeout 10]
"""

import argparse
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "uf"))
from run_uf_bench import result_of, run  # noqa: E402

UF = ["(declare-sort U 0)", "(declare-const a U)", "(declare-const b U)",
      "(declare-fun f (U) U)", "(declare-fun P (U) Bool)",
      "(declare-fun R (U U) Bool)"]

# (name, logic, declarations and assertions)
CASES = [
    ("direct", "UF", UF + [
        "(assert (forall ((x U)) (or (not (= x a)) (P x))))",
        "(assert (not (P a)))"]),
    ("direct-both-sides", "UF", UF + [
        "(assert (forall ((x U) (y U)) (or (not (= x y)) (R x y))))",
        "(assert (not (R a a)))"]),
    ("occurs-in-substitute", "UF", UF + [
        "(assert (forall ((x U)) (or (not (= x (f x))) (P x))))",
        "(assert (= a (f a)))",
        "(assert (not (P a)))"]),
    ("chain-forward", "UF", UF + [
        "(assert (forall ((x U) (y U))"
        " (or (not (= x a)) (not (= y (f x))) (R x y))))",
        "(assert (not (R a (f a))))"]),
    ("chain-backward", "UF", UF + [
        "(assert (forall ((x U) (y U))"
        " (or (not (= x (f y))) (not (= y b)) (R x y))))",
        "(assert (not (R (f b) b)))"]),
    ("chain-holds", "UF", UF + [
        "(assert (forall ((x U) (y U))"
        " (or (not (= x (f y))) (not (= y b)) (R x y))))",
        "(assert (R (f b) b))"]),
    ("positive-equality-kept", "UF", UF + [
        "(assert (forall ((x U)) (or (= x a) (P x))))",
        "(assert (not (P b)))",
        "(assert (not (= a b)))"]),
    ("boolean-variable", "UF", [
        "(declare-fun Q (Bool) Bool)",
        "(assert (forall ((c Bool)) (or c (Q c))))",
        "(assert (not (Q false)))"]),
    ("boolean-equality", "UF", [
        "(declare-fun Q (Bool) Bool)", "(declare-const d Bool)",
        "(assert (forall ((c Bool)) (or (= c d) (Q c))))",
        "(assert (not (Q (not d))))"]),
    ("int-takes-no-real", "AUFLIRA", [
        "(assert (forall ((x Int)) (not (= (to_real x) 0.5))))"]),
    ("int-coefficient", "LIA", [
        "(assert (forall ((x Int)) (not (= (* 2 x) 1))))"]),
    ("int-unit-coefficient", "UFLIA", [
        "(declare-fun g (Int) Bool)",
        "(assert (forall ((x Int)) (or (not (= (+ x 3) 7)) (g x))))",
        "(assert (not (g 4)))"]),
    ("real-coefficient", "UFLRA", [
        "(declare-fun h (Real) Bool)",
        "(assert (forall ((x Real)) (or (not (= (* 2.0 x) 1.0)) (h x))))",
        "(assert (not (h 0.5)))"]),
    ("ineq-unanalysed-atom", "UFLIA", [
        "(declare-fun g (Int) Bool)",
        "(assert (forall ((x Int)) (or (not (> x 5)) (g x))))",
        "(assert (not (g 7)))"]),
    ("ineq-one-direction", "LIA", [
        "(declare-const c Int)",
        "(assert (forall ((x Int)) (or (not (> x 5)) (> c x))))"]),
    ("ineq-both-directions", "LIA", [
        "(assert (forall ((x Int)) (or (< x 3) (> x 5) (= x 4))))"]),
    ("bv-implied-only", "BV", [
        "(assert (forall ((x (_ BitVec 4)))"
        " (not (= (bvmul x #x2) #x1))))"]),
    ("bv-solvable", "UFBV", [
        "(declare-fun k ((_ BitVec 4)) Bool)",
        "(assert (forall ((x (_ BitVec 4)))"
        " (or (not (= (bvadd x #x1) #x3)) (k x))))",
        "(assert (not (k #x2)))"]),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tovra", required=True)
    parser.add_argument("--z3", default="z3")
    parser.add_argument("--timeout", type=float, default=10.0)
    args = parser.parse_args()
    z3 = shutil.which(args.z3)
    if z3 is None:
        sys.exit("z3 is not on the path: the answers are checked against it")
    wrong = 0
    print("%-24s %-8s %-8s %s" % ("case", "tovra", "z3", ""))
    with tempfile.TemporaryDirectory() as workdir:
        for name, logic, lines in CASES:
            path = os.path.join(workdir, name + ".smt2")
            with open(path, "w") as out:
                out.write("\n".join(["(set-logic %s)" % logic] + lines
                                    + ["(check-sat)", "(exit)"]) + "\n")
            _, code, out, _ = run([args.tovra, path], args.timeout)
            answer = result_of(code, out)
            _, zcode, zout, _ = run([z3, path], args.timeout)
            zanswer = result_of(zcode, zout)
            bad = (answer in ("sat", "unsat") and zanswer in ("sat", "unsat")
                   and answer != zanswer)
            wrong += bad
            print("%-24s %-8s %-8s %s" % (name, answer, zanswer,
                                          "WRONG" if bad else ""))
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    main()
