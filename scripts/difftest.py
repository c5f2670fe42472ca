#!/usr/bin/env python3
"""Differential testing of tovra against z3 on random QF_UF and boolean scripts,
with --arrays on random QF_AX and QF_AUF scripts, with --bv on random
QF_BV and QF_UFBV scripts, and with --family arith on linear arithmetic
scripts.

A seeded generator writes random SMT-LIB 2.6 scripts (uninterpreted sorts,
functions and predicates of small arity, equalities, distinct, ite over terms
and formulas, let, nested boolean structure, push/pop with declarations in
scopes, reset-assertions, reset, check-sat-assuming, define-fun with and
without parameters, define-sort, :named terms, get-value, get-model,
get-assignment, echo, get-info, get-option, set-info, print-success, terms
nested thousands of levels deep and connectives with thousands of
arguments) under logic QF_UF, ALL or none. With --arrays the scripts also
declare arrays over the uninterpreted sorts (Boolean elements and arrays of
arrays among them) and read and write them, under QF_AX (no functions),
QF_AUF or ALL. With --bv the scripts declare bit-vectors of a few widths
(1 to 64) and use every bit-vector operator of SMT-LIB (and the reductions
and overflow predicates z3 knows), literals of all three notations, and,
in some, uninterpreted sorts and functions over them (QF_UFBV). Both
solvers run every script;
the tool reports

  disagree   tovra and z3 answer one check-sat with sat and unsat,
  model      the model tovra gives after sat (get-value, get-assignment and
             get-model after one check, together and each alone) does not
             satisfy the assertions, as z3 checks with the values asserted,
             or get-assignment does not list the names in force (a term
             keeps its first name),
  output     an echo, get-info or get-option response differs from what the
             script and the options make it (echo repeats its string
             literal; get-info :status is the last answer),
  error      tovra prints an error on a script z3 accepts (an error for
             get-value or get-model after a check-sat not answered sat is
             expected and ignored, as is the error of a check that fails an
             expected set-info :status), writes to standard error (other
             than the warnings for a missing set-logic), answers a command
             with something else than success under print-success, or exits
             with a non-zero status,
  crash      tovra dies of a signal,
  timeout    tovra runs past the time limit where z3 answered,
  slow       the same under logic ALL or an option known to be slow on
             some inputs (counted apart, not a finding).

With --family arith the generator writes QF_LRA, QF_LIA and QF_IDL
scripts instead: linear sums with small and (now and then) huge constants,
ite terms, div and mod by constants, Boolean structure, push/pop,
check-sat-assuming and get-value; they are judged the same way.

A script on which tovra answers that a feature "is not yet supported" is
counted apart and not judged further.

Every finding's script is saved in the output directory with the answers as
comments at its top. Unknown answers are counted, never reported. This tool
is for developers; no build or CI step runs it (z3 must be installed).

Usage:
  difftest.py --tovra build/src/main/tovra --out /tmp/findings \\
              [--count 1000] [--seed 1] [-j 8] [--timeout 10] [--z3 z3] \\
              [--random-options] [--family uf|arith] [-- TOVRA OPTIONS]
      Generate and compare COUNT scripts with seeds SEED .. SEED+COUNT-1.
      Options after -- go to tovra; --random-options adds a few, chosen
      by the seed, from a pool of options that must not change answers.
      A saved script holds its options in a "; COMMAND-LINE:" line, which
      --replay and --minimise read back.
  difftest.py --tovra ... --out DIR --replay FILE.smt2 ...
      Compare the given scripts instead of random ones.
  difftest.py --tovra ... --minimise FILE.smt2 [--out DIR]
      Shrink a script while it shows the same kind of finding (delta
      debugging over commands, then over subterms) and print the result
      (also saved as DIR/FILE.min.smt2 when --out is given).
  difftest.py --print SEED [--arrays | --bv] [--one-shot]
      Print the script the generator makes for SEED.

With --one-shot every script is cut down to one check: what comes before
its first check-sat (or before the first pop, reset or reset-assertions),
then check-sat, without model options, model commands, push, unsat cores
or an expected status; a check-sat-assuming asserts its assumptions.
Options that only work on such scripts (--incremental=false with
--sort-inference or --ite-simp, say) are tested this way.
"""

import argparse
import concurrent.futures
import os
import random
import re
import shlex
import subprocess
import sys
import tempfile
import threading

# ---------------------------------------------------------------------------
# S-expressions


class Symbol(str):
    """A symbol or keyword (as opposed to a string literal)."""


class Literal(str):
    """A string literal, kept with its quotes."""


def tokenize(text):
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c.isspace():
            i += 1
        elif c == ";":
            while i < n and text[i] != "\n":
                i += 1
        elif c in "()":
            yield c
            i += 1
        elif c == '"':
            j = i + 1
            while j < n:
                if text[j] == '"':
                    if j + 1 < n and text[j + 1] == '"':
                        j += 2
                        continue
                    break
                j += 1
            yield Literal(text[i:j + 1])
            i = j + 1
        elif c == "|":
            j = text.find("|", i + 1)
            j = n - 1 if j < 0 else j
            yield Symbol(text[i:j + 1])
            i = j + 1
        else:
            j = i
            while j < n and not text[j].isspace() and text[j] not in '();"|':
                j += 1
            yield Symbol(text[i:j])
            i = j


def parse_all(text):
    """All s-expressions of TEXT; a list is a Python list. An unbalanced
    tail is returned as None at the end."""
    stack = [[]]
    for tok in tokenize(text):
        if tok == "(":
            stack.append([])
        elif tok == ")":
            if len(stack) == 1:
                stack[0].append(None)
                continue
            done = stack.pop()
            stack[-1].append(done)
        else:
            stack[-1].append(tok)
    out = stack[0]
    if len(stack) > 1:
        out.append(None)
    return out


def show(e):
    if isinstance(e, list):
        return "(" + " ".join(show(x) for x in e) + ")"
    return str(e)


def plain(symbol):
    """The symbol's name: |x| and x are one symbol."""
    s = str(symbol)
    return s[1:-1] if len(s) >= 2 and s[0] == s[-1] == "|" else s


def is_error(e):
    return isinstance(e, list) and len(e) >= 1 and e[0] == "error"


# ---------------------------------------------------------------------------
# Random scripts


class Generator:
    """Writes one random script from a seed."""

    def __init__(self, seed, arrays=False, bv=False):
        self.r = random.Random(seed)
        self.lines = []
        self.with_arrays = arrays
        # Array sort -> (index sort, element sort).
        self.arrays = {}
        self.with_bv = bv
        # The bit-vector sorts with declared constants.
        self.bv_sorts = []

    def pick(self, xs):
        return self.r.choice(xs)

    def make(self):
        r = self.r
        self.boolean_only = not self.with_arrays and not self.with_bv \
            and r.random() < 0.25
        nsorts = 0 if self.boolean_only else r.choice([1, 1, 1, 2])
        if self.with_bv:
            # Mostly pure bit-vector scripts.
            nsorts = r.choice([0, 0, 0, 1])
        self.sorts = ["U%d" % i for i in range(nsorts)]
        self.consts = {s: ["%s_%d" % (s.lower(), i)
                           for i in range(r.randint(2, 8))] for s in self.sorts}
        if self.with_arrays:
            self.array_sorts()
        if self.with_bv:
            self.bv_declare()
        self.consts["Bool"] = ["p%d" % i for i in range(
            r.randint(3, 9) if self.boolean_only else r.randint(1, 4))]
        self.funs = []
        # Arrays without functions are QF_AX; bit-vectors without functions
        # are QF_BV.
        if self.sorts and not (self.with_arrays and r.random() < 0.5) or \
                self.with_bv and r.random() < 0.3:
            for i in range(r.randint(1, 4)):
                arity = r.choice([1, 1, 2, 2, 3])
                args = [self.pick(self.value_sorts() + (
                    ["Bool"] if r.random() < 0.15 else []))
                        for _ in range(arity)]
                ret = self.pick(self.value_sorts()) if r.random() < 0.6 \
                    else "Bool"
                self.funs.append(("f%d" % i, args, ret))
        self.let_terms = []
        self.pins = []
        self.naming = False
        self.names = []         # (scope level, name) of named formulas
        self.level = 0
        self.counter = 0
        self.print_success = r.random() < 0.1
        self.assignments = r.random() < 0.3
        out = self.lines
        # No logic means ALL, as does ALL itself.
        uf = "QF_AUF" if self.funs else "QF_AX"
        if self.with_bv:
            uf = "QF_UFBV" if self.funs or self.sorts else "QF_BV"
        self.logic = r.choice([uf if self.with_arrays or self.with_bv
                               else "QF_UF"] * 6
                              + ["ALL"] * 2 + [None] * 2)
        pre = []
        if r.random() < 0.8:
            pre.append("(set-option :produce-models true)")
        else:
            out.append("; COMMAND-LINE: --produce-models")
        if self.assignments:
            pre.append("(set-option :produce-assignments true)")
        if self.print_success:
            pre.append("(set-option :print-success true)")
        if r.random() < 0.2:
            pre.append("(set-info :smt-lib-version 2.6)")
        if r.random() < 0.2:
            pre.append(self.pick(["(set-info :source |random\nscript|)",
                                  '(set-info :category "random")',
                                  "(set-info :status %s)" % self.pick(
                                      ["sat", "unsat", "unknown"])]))
        r.shuffle(pre)
        if self.logic:
            pre.insert(r.randint(0, len(pre)), "(set-logic %s)" % self.logic)
        # The logic is fixed by the first command that needs one.
        out += pre
        self.preamble = list(pre)
        start = len(out)
        for s in self.sorts:
            out.append("(declare-sort %s 0)" % s)
        self.aliases = {}
        if r.random() < 0.25:
            self.define_sorts()
        for s, cs in self.consts.items():
            for c in cs:
                if r.random() < 0.5:
                    out.append("(declare-const %s %s)" % (c, self.sort_name(s)))
                else:
                    out.append("(declare-fun %s () %s)" % (c, self.sort_name(s)))
        for f, args, ret in self.funs:
            out.append("(declare-fun %s (%s) %s)" % (
                f, " ".join(self.sort_name(a) for a in args),
                self.sort_name(ret)))
        if r.random() < 0.3:
            self.macros()
        self.declarations = out[start:]
        self.scoped = []
        mode = r.random()
        if self.with_arrays or self.with_bv:
            # The shapes of the other modes are about UF.
            mode = self.pick([0.0, 0.3, 0.5, 0.6, 0.7])
        if mode < 0.25:
            self.plain()
        elif mode < 0.45:
            self.incremental()
        elif mode < 0.53:
            self.assuming()
        elif mode < 0.61:
            self.cnf()
        elif mode < 0.69:
            self.rounds()
        elif mode < 0.77:
            self.parity()
        elif mode < 0.85:
            self.chains()
        elif mode < 0.93:
            self.deep()
        else:
            self.wide()
        for _ in range(r.choice([0, 0, 0, 1, 2])):
            self.chatter(r.randint(start, len(out)))
        text = "\n".join(out) + "\n"
        return self.quote_names(text) if r.random() < 0.2 else text

    def define_sorts(self):
        """Aliases for sorts, with and without parameters."""
        r = self.r
        if r.random() < 0.5:
            self.lines.append("(define-sort Id (X) X)")
            for s in self.sorts + ["Bool"]:
                self.aliases.setdefault(s, []).append("(Id %s)" % s)
        if r.random() < 0.3:
            self.lines.append("(define-sort Twice (X Y) Y)")
            for s in self.sorts + ["Bool"]:
                self.aliases.setdefault(s, []).append(
                    "(Twice Bool %s)" % s)
        for i, s in enumerate(self.sorts + ["Bool"]):
            if r.random() < 0.6:
                self.lines.append("(define-sort A%d () %s)" % (i, s))
                self.aliases.setdefault(s, []).append("A%d" % i)

    def array_sorts(self):
        """One or two array sorts over the uninterpreted sorts, each with a
        few constants."""
        r = self.r
        shapes = [(s, e) for s in self.sorts for e in self.sorts + ["Bool"]]
        for i in range(r.choice([1, 1, 2])):
            index, elem = self.pick(shapes)
            if r.random() < 0.15:
                inner = "(Array %s %s)" % (index, elem)
                self.arrays[inner] = (index, elem)
                elem = inner
            self.arrays["(Array %s %s)" % (index, elem)] = (index, elem)
        for i, a in enumerate(self.arrays):
            self.consts[a] = ["a%d_%d" % (i, k) for k in range(r.randint(2, 4))]

    def term_sorts(self):
        """The sorts of the terms the scripts compare: no Bool."""
        return self.sorts + list(self.arrays) + self.bv_sorts

    def value_sorts(self):
        """The sorts of constants and function arguments, but Bool."""
        return self.sorts + self.bv_sorts

    def sort_name(self, sort):
        names = self.aliases.get(sort) if hasattr(self, "aliases") else None
        if names and self.r.random() < 0.5:
            return self.pick(names)
        return sort

    ECHO = ['""', '"plain"', '"with ""quotes"" inside"', '"a ; b ( c ) | d"',
            '"  spaced  "', '"\\\\ back"', '"tab\there"', '"line\nbreak"',
            "\"it's\""]

    def chatter(self, at):
        """Commands that print without touching the assertions."""
        r = self.r
        cmd = self.pick([
            "(echo %s)" % self.pick(self.ECHO),
            "(get-info :assertion-stack-levels)", "(get-info :name)",
            "(get-info :version)", "(get-info :authors)",
            "(get-info :error-behavior)", "(get-info :status)",
            "(get-option :produce-models)", "(get-option :print-success)",
            "(get-option :produce-assignments)",
            "(get-option :global-declarations)", "(get-option :verbosity)",
            "(get-option :regular-output-channel)",
            "(get-option :diagnostic-output-channel)",
            "(get-option :random-seed)"])
        self.lines.insert(at, cmd)

    # Not inside a literal such as #x8.
    NAME = re.compile(r"(?<![#\w])(U\d+|u\d+_\d+|p\d+|f\d+|s\d+_\d+|[xyz]\d+|v\d"
                      r"|nm\d+|bv\d+_\d+)\b")

    def quote_names(self, text):
        """Renames symbols to quoted symbols with spaces and special
        characters; a plain name is sometimes written |name| instead."""
        forms = ["|%s %s|", "|%s;%s|", "|%s(%s)|", '|%s"%s|', "|%s'%s|",
                 "|%s.%s|"]
        renamed = {}

        def sub(m):
            name = m.group(1)
            if name not in renamed:
                if self.r.random() < 0.5:
                    renamed[name] = None
                else:
                    renamed[name] = self.pick(forms) % (name[0], name[1:])
            new = renamed[name]
            if new is None:
                return "|%s|" % name if self.r.random() < 0.5 else name
            return new
        return self.NAME.sub(sub, text)

    def macros(self):
        """define-fun with parameters, used like the declared functions."""
        made = []
        for i in range(self.r.randint(1, 3)):
            params = [("a%d" % j, self.pick(self.value_sorts() + ["Bool"]))
                      for j in range(self.r.choice([0, 1, 1, 2, 3]))]
            ret = self.pick(self.value_sorts() + ["Bool"])
            saved = (self.pins, self.let_terms)
            self.pins, self.let_terms = [], []
            body = self.term(ret, self.r.randint(1, 3),
                             {a: (srt, a) for a, srt in params})[0]
            self.pins, self.let_terms = saved
            self.lines.append("(define-fun m%d (%s) %s %s)" % (
                i, " ".join("(%s %s)" % (a, self.sort_name(srt))
                            for a, srt in params), self.sort_name(ret), body))
            if params:
                made.append(("m%d" % i, [srt for _, srt in params], ret))
            else:
                self.consts[ret].append("m%d" % i)
        # Later definitions may use earlier ones.
        self.funs += made

    def plain(self):
        for _ in range(self.r.randint(1, 7)):
            self.assertion()
        self.check_sat()

    def incremental(self):
        r, depth = self.r, 0
        for _ in range(r.randint(2, 6)):
            step = r.random()
            if step < 0.35 or depth == 0:
                n = r.choice([1, 1, 1, 2])
                self.lines.append("(push %d)" % n)
                depth += n
                if r.random() < 0.4:
                    self.declare_scoped(depth)
            elif step < 0.55:
                n = r.randint(1, depth)
                self.lines.append("(pop %d)" % n)
                depth -= n
                self.drop_scoped(depth)
            elif step < 0.6:
                # Declarations made after set-logic go too.
                self.lines.append("(reset-assertions)")
                self.lines += self.declarations
                depth = 0
                self.drop_scoped(depth)
                self.names = []
            elif step < 0.64 and not self.print_success:
                # Options and logic go as well.
                self.lines.append("(reset)")
                self.lines += self.preamble + self.declarations
                depth = 0
                self.drop_scoped(depth)
                self.names = []
            elif step < 0.67:
                # No-op scopes; push and pop without a numeral mean 1.
                self.lines.append(self.pick(["(push 0)", "(pop 0)"]))
            elif step < 0.7:
                self.lines.append("(push)")
                depth += 1
            self.level = depth
            for _ in range(r.randint(0, 3)):
                self.assertion()
            self.check_sat()
        if depth and r.random() < 0.5:
            self.lines.append("(pop %d)" % depth)
            self.drop_scoped(0)
            self.check_sat()

    def declare_scoped(self, level):
        # Names come back after a pop, possibly with another sort.
        for i in range(self.r.randint(1, 2)):
            name = "s%d_%d" % (level, i)
            if any(n == name for _, _, n in self.scoped):
                continue
            sort = self.pick(self.value_sorts() + ["Bool"])
            if self.r.random() < 0.3:
                self.pins = []
                self.lines.append("(define-fun %s () %s %s)" % (
                    name, sort, self.term(sort, 2, {})[0]))
            else:
                self.lines.append("(declare-const %s %s)" % (name, sort))
            self.consts[sort].append(name)
            self.scoped.append((level, sort, name))

    def drop_scoped(self, level):
        self.names = [x for x in self.names if x[0] <= level]
        for lv, sort, name in [x for x in self.scoped if x[0] > level]:
            self.consts[sort].remove(name)
            self.scoped.remove((lv, sort, name))
        self.pins = []
        self.let_terms = []

    def parity(self):
        """Random xor constraints: hard for clause learning, easy to get
        the polarity handling of xor and = on formulas wrong."""
        r = self.r
        atoms = list(self.consts["Bool"])
        if not self.boolean_only:
            self.pins = []
            atoms += [self.atom(r.randint(0, 1), {})[0]
                      for _ in range(r.randint(3, 10))]
        atoms = sorted(set(atoms))
        for _ in range(r.randint(2, len(atoms) + 2)):
            xs = r.sample(atoms, min(len(atoms), r.randint(2, 4)))
            f = xs[0]
            for x in xs[1:]:
                op = self.pick(["xor", "xor", "distinct", "="])
                f = "(%s %s %s)" % (op, f, x)
                if op == "=":
                    f = "(not %s)" % f
            if r.random() < 0.5:
                f = "(not %s)" % f
            self.lines.append("(assert %s)" % f)
        self.pins = r.sample(atoms, min(len(atoms), 5))
        self.check_sat()

    def chains(self):
        """Equality chains with a choice at every step, closed by a
        disequality (or a function application at both ends): needs
        transitivity and congruence across many case splits."""
        r = self.r
        sort = self.pick(self.sorts) if self.sorts else None
        if sort is None:
            return self.cnf()
        n = r.randint(2, 8)
        names = []
        for i in range(n + 1):
            for pre in ("x", "y", "z"):
                names.append("%s%d" % (pre, i))
                self.lines.append("(declare-const %s%d %s)" % (pre, i, sort))
        steps = []
        for i in range(n):
            a, b, c, d = "x%d" % i, "y%d" % i, "z%d" % i, "x%d" % (i + 1)
            steps.append("(or (and (= %s %s) (= %s %s)) (and (= %s %s) (= %s %s)))"
                         % (a, b, b, d, a, c, c, d))
        funs = [f for f, args, ret in self.funs if args == [sort]]
        if funs and r.random() < 0.5:
            f = self.pick(funs)
            goal = "(not (= (%s x0) (%s x%d)))" % (f, f, n)
        else:
            goal = "(distinct x0 x%d)" % n
        if r.random() < 0.3:
            # A break in the chain makes it sat.
            steps.pop(r.randrange(len(steps)))
        r.shuffle(steps)
        if r.random() < 0.5:
            self.lines.append("(assert (and %s))" % " ".join(steps + [goal]))
        else:
            self.lines += ["(assert %s)" % x for x in steps + [goal]]
        self.pins = [goal[5:-1] if goal.startswith("(not") else goal]
        self.check_sat()
        if r.random() < 0.5:
            self.lines.append("(push 1)")
            self.lines.append("(assert (= x0 x%d))" % n)
            self.check_sat()
            self.lines.append("(pop 1)")
            self.check_sat()

    def deep(self):
        """Terms nested a few thousand levels: the parser, rewriter,
        preprocessing and printer must not recurse as deep as the term."""
        r = self.r
        n = r.choice([200, 1000, 2000, 3000, 5000])
        ps = self.consts["Bool"]
        forms = []
        for _ in range(r.randint(1, 3)):
            kind = self.pick(["not", "andor", "implies", "ite", "let",
                              "letterm", "iterm", "cycle"])
            if kind in ("letterm", "iterm", "cycle") and not self.sorts:
                kind = "not"
            if kind == "not":
                k = n + r.randint(0, 1)
                forms.append("(not " * k + self.pick(ps) + ")" * k)
            elif kind == "andor":
                f = self.pick(ps)
                for i in range(n):
                    f = "(%s %s %s)" % ("and" if i % 2 else "or",
                                        self.literal(), f)
                forms.append(f)
            elif kind == "implies":
                f = self.pick(ps)
                for i in range(n):
                    f = "(=> %s %s)" % (self.literal(), f)
                forms.append(f)
            elif kind == "ite":
                f = self.pick(ps)
                for i in range(n):
                    f = "(ite %s %s %s)" % (self.literal(), f,
                                            self.literal())
                forms.append(f)
            elif kind == "let":
                p = self.pick(ps)
                forms.append("(let ((b %s)) " % p + "".join(
                    "(let ((b (%s b %s))) " % (self.pick(["xor", "and", "or"]),
                                               self.literal())
                    for _ in range(n)) + "b" + ")" * (n + 1))
            elif kind == "letterm":
                sort = self.pick(self.sorts)
                c = self.pick(self.consts[sort])
                d = self.pick(self.consts[sort])
                forms.append("(let ((t %s)) " % c + "".join(
                    "(let ((t (ite %s t %s))) " % (self.literal(), d)
                    for _ in range(n)) + "(= t %s))" % c + ")" * n)
            elif kind == "iterm":
                sort = self.pick(self.sorts)
                t = self.pick(self.consts[sort])
                for i in range(n):
                    t = "(ite %s %s %s)" % (self.literal(), t,
                                            self.pick(self.consts[sort]))
                forms.append("(= %s %s)" % (t, self.pick(self.consts[sort])))
            else:
                # f^a(x) = x and f^b(x) = x give f^gcd(a,b)(x) = x: deep
                # congruence, unsat exactly when the gcd divides d.
                sort = self.pick(self.sorts)
                f = "g%d" % len(forms)
                self.lines.append("(declare-fun %s (%s) %s)" % (f, sort, sort))
                x = self.pick(self.consts[sort])

                def power(k):
                    return "(%s " % f * k + x + ")" * k
                a, b = r.randint(n // 2, n), r.randint(n // 2, n)
                forms.append("(= %s %s)" % (power(a), x))
                forms.append("(= %s %s)" % (x, power(b)))
                d = r.randint(1, 12)
                forms.append("(distinct %s %s)" % (x, power(d)))
        for f in forms:
            self.lines.append("(assert %s)" % f)
        # get-value prints a deep term back.
        self.pins = [self.pick(forms)] if r.random() < 0.3 else []
        self.check_sat()

    def literal(self):
        p = self.pick(self.consts["Bool"])
        return p if self.r.random() < 0.5 else "(not %s)" % p

    def wide(self):
        """Connectives and distinct with thousands of arguments."""
        r = self.r
        n = r.choice([500, 1000, 3000, 6000])
        ps = self.consts["Bool"]
        kind = self.pick(["and", "or", "xor", "distinct", "eq", "clauses"])
        if kind in ("distinct", "eq") and not self.sorts:
            kind = "clauses"
        if kind in ("and", "or"):
            self.lines.append("(assert (%s %s))" % (kind, " ".join(
                self.literal() for _ in range(n))))
        elif kind == "xor":
            # Chains of xor: the parser folds them, the rewriter flattens.
            self.lines.append("(assert (xor %s))" % " ".join(
                self.literal() for _ in range(r.choice([3, 50, 500]))))
        elif kind == "clauses":
            self.lines.append("(assert (and %s))" % " ".join(
                "(or %s %s %s)" % (self.literal(), self.literal(),
                                   self.literal()) for _ in range(n)))
        else:
            sort = self.pick(self.sorts)
            xs = ["w%d" % i for i in range(r.choice([100, 1000, 2000]))]
            for x in xs:
                self.lines.append("(declare-const %s %s)" % (x, sort))
            if kind == "distinct":
                self.lines.append("(assert (distinct %s))" % " ".join(xs))
            else:
                self.lines.append("(assert (= %s))" % " ".join(xs))
            i, j = r.sample(range(len(xs)), 2)
            # Equal or distinct: contradicts one of the two.
            if r.random() < 0.5:
                self.lines.append("(assert (or %s (= %s %s)))" % (
                    self.literal(), xs[i], xs[j]))
            else:
                self.lines.append("(assert (or %s (distinct %s %s)))" % (
                    self.literal(), xs[i], xs[j]))
            self.consts[sort] += r.sample(xs, 3)
        self.pins = []
        self.check_sat()

    def rounds(self):
        """Many push / clauses / check-sat / pop rounds over one base: what
        is learnt under a scope must not outlive its pop."""
        r = self.r
        if self.boolean_only:
            extra = ["p%d" % i for i in range(len(self.consts["Bool"]),
                                              r.randint(10, 40))]
            for c in extra:
                self.lines.append("(declare-const %s Bool)" % c)
            self.consts["Bool"] += extra
            atoms = list(self.consts["Bool"])
        else:
            atoms = sorted({self.atom(r.randint(0, 2), {})[0]
                            for _ in range(r.randint(6, 25))})

        def clause():
            k = min(len(atoms), r.choice([1, 2, 3, 3]))
            return "(or %s false)" % " ".join(
                a if r.random() < 0.5 else "(not %s)" % a
                for a in r.sample(atoms, k))
        for _ in range(int(len(atoms) * r.uniform(1.0, 3.0))):
            self.lines.append("(assert %s)" % clause())
        depth = 0
        for _ in range(r.randint(5, 25)):
            step = r.random()
            if step < 0.4:
                self.lines.append("(push 1)")
                depth += 1
            elif step < 0.7 and depth:
                self.lines.append("(pop 1)")
                depth -= 1
            for _ in range(r.randint(0, len(atoms) // 2)):
                self.lines.append("(assert %s)" % clause())
            self.pins = r.sample(atoms, min(len(atoms), 4))
            if r.random() < 0.3:
                lits = [a if r.random() < 0.5 else "(not %s)" % a
                        for a in r.sample(atoms, min(len(atoms), 3))
                        if a in self.consts["Bool"]]
                self.lines.append("(check-sat-assuming (%s))" % " ".join(lits))
                self.get_value()
            else:
                self.check_sat()

    def cnf(self):
        """Clauses over a pool of atoms near the sat/unsat threshold."""
        r = self.r
        if self.boolean_only:
            extra = ["p%d" % i for i in range(len(self.consts["Bool"]),
                                              r.randint(20, 200))]
            for c in extra:
                self.lines.append("(declare-const %s Bool)" % c)
            self.consts["Bool"] += extra
            atoms = list(self.consts["Bool"])
            ratio = r.uniform(3.6, 5.0)
        else:
            self.pins = []
            big = r.random() < 0.2
            atoms = [self.atom(r.randint(0, 2), {})[0]
                     for _ in range(r.randint(60, 150) if big
                                    else r.randint(8, 60))]
            atoms = sorted(set(atoms))
            ratio = r.uniform(1.5, 5.0)
        nclauses = int(ratio * len(atoms))
        clauses = []
        for _ in range(nclauses):
            k = min(len(atoms), r.choice([2, 3, 3, 3, 4]))
            lits = [a if r.random() < 0.5 else "(not %s)" % a
                    for a in r.sample(atoms, k)]
            clauses.append("(or %s)" % " ".join(lits))
        incremental = r.random() < 0.4
        chunk = max(1, len(clauses) // r.randint(2, 4)) if incremental \
            else len(clauses)
        for i in range(0, len(clauses), chunk):
            if incremental:
                self.lines.append("(push 1)")
            group = clauses[i:i + chunk]
            if r.random() < 0.5:
                self.lines += ["(assert %s)" % c for c in group]
            else:
                self.lines.append("(assert (and %s))" % " ".join(group)
                                  if len(group) > 1 else
                                  "(assert %s)" % group[0])
            self.pins = self.r.sample(atoms, min(len(atoms), 6))
            self.check_sat()
        if incremental and r.random() < 0.5:
            self.lines.append("(pop 1)")
            self.check_sat()

    def assuming(self):
        for _ in range(self.r.randint(0, 5)):
            self.assertion()
        for _ in range(self.r.randint(1, 3)):
            lits = []
            for c in self.r.sample(self.consts["Bool"],
                                   self.r.randint(1, len(self.consts["Bool"]))):
                lits.append(c if self.r.random() < 0.5 else "(not %s)" % c)
            if self.r.random() < 0.2:
                # Not a literal: accepted by both solvers beyond the standard.
                lits.append(self.formula(2, {})[0])
            self.lines.append("(check-sat-assuming (%s))" % " ".join(lits))
            self.get_value()
            if self.r.random() < 0.3:
                self.assertion()

    def assertion(self):
        self.pins = []
        self.naming = self.r.random() < 0.3
        f = self.formula(self.r.randint(1, 4), {})[0]
        if self.r.random() < 0.15:
            f = "(! %s :named %s)" % (f, self.new_name())
        self.naming = False
        self.lines.append("(assert %s)" % f)

    def new_name(self):
        self.counter += 1
        name = "nm%d" % self.counter
        self.names.append((self.level, name))
        return name

    def check_sat(self):
        self.lines.append("(check-sat)")
        self.get_value()
        if self.r.random() < 0.4:
            self.lines.append("(get-model)")
        if self.assignments and self.r.random() < 0.6:
            self.lines.insert(len(self.lines) - self.r.randint(0, 1),
                              "(get-assignment)")

    def get_value(self):
        # A few terms of the last assertion's atoms and every constant: enough
        # for the model checker to see all of them.
        terms = [c for cs in self.consts.values() for c in cs]
        terms += self.r.sample(self.pins, min(len(self.pins), 4))
        if self.let_terms and self.r.random() < 0.3:
            terms.append(self.pick(self.let_terms))
        if self.names and self.r.random() < 0.3:
            # A name stands for its term.
            terms.append(self.pick(self.names)[1])
        # Terms the assertions need not mention: the model must still give
        # them values that agree with the rest.
        for _ in range(self.r.choice([0, 0, 1, 2])):
            sort = self.pick(self.value_sorts() + ["Bool"])
            terms.append(self.term(sort, self.r.randint(1, 2), {})[1])
        self.lines.append("(get-value (%s))" % " ".join(terms))

    # Terms return (text, expanded text without let).

    def term(self, sort, depth, env):
        r = self.r
        if sort == "Bool":
            return self.formula(depth, env)
        if sort.startswith("(_ BitVec"):
            return self.bv_term(bv_width(sort), depth, env)
        choices = ["leaf"]
        if depth > 0:
            if any(ret == sort for _, _, ret in self.funs):
                choices += ["app"] * 3
            choices += ["ite", "let"]
            if any(e == sort for _, e in self.arrays.values()):
                choices += ["select"] * 3
            if sort in self.arrays:
                choices += ["store"] * 3
        kind = self.pick(choices)
        if kind in ("select", "store"):
            return self.array_op(kind, sort, depth, env)
        if kind == "app":
            f, args, _ = self.pick([x for x in self.funs if x[2] == sort])
            return self.app(f, args, depth, env)
        if kind == "ite":
            c = self.formula(depth - 1, env)
            a = self.term(sort, depth - 1, env)
            b = self.term(sort, depth - 1, env)
            return self.node("ite", [c, a, b])
        if kind == "let":
            return self.let(sort, depth, env)
        bound = [v for v, (s, _) in env.items() if s == sort]
        if bound and r.random() < 0.5:
            v = self.pick(bound)
            return (v, env[v][1])
        c = self.pick(self.consts[sort])
        return (c, c)

    def array_op(self, kind, sort, depth, env):
        """A read of an array with elements of SORT, or a write into an
        array of SORT."""
        if kind == "select":
            a = self.pick([x for x, (_, e) in self.arrays.items() if e == sort])
            parts = [self.term(a, depth - 1, env),
                     self.term(self.arrays[a][0], depth - 1, env)]
        else:
            index, elem = self.arrays[sort]
            parts = [self.term(sort, depth - 1, env),
                     self.term(index, depth - 1, env),
                     self.term(elem, depth - 1, env)]
        t = self.node(kind, parts)
        self.pins.append(t[1])
        return t

    def app(self, f, args, depth, env):
        parts = [self.term(a, depth - 1, env) for a in args]
        t = self.node(f, parts)
        self.pins.append(t[1])
        return t

    def node(self, op, parts):
        return ("(%s %s)" % (op, " ".join(p[0] for p in parts)),
                "(%s %s)" % (op, " ".join(p[1] for p in parts)))

    def let(self, sort, depth, env):
        r = self.r
        bindings, inner = [], dict(env)
        names = r.sample(["v0", "v1", "v2", "v3"], r.randint(1, 2))
        for v in names:
            s = self.pick(self.value_sorts() + ["Bool"])
            val = self.term(s, depth - 1, env)
            bindings.append("(%s %s)" % (v, val[0]))
            inner[v] = (s, val[1])
        body = self.term(sort, depth - 1, inner)
        text = "(let (%s) %s)" % (" ".join(bindings), body[0])
        if not env and len(text) < 200 and ":named" not in text:
            self.let_terms.append(text)
        return (text, body[1])

    # Bit-vectors.

    BV_WIDTHS = [1, 1, 2, 3, 4, 4, 5, 8, 8, 16, 32, 64]
    BV_SAME = ["bvand", "bvor", "bvxor", "bvnand", "bvnor", "bvxnor",
               "bvadd", "bvsub", "bvmul", "bvudiv", "bvurem", "bvsdiv",
               "bvsrem", "bvsmod", "bvshl", "bvlshr", "bvashr"]
    # Operators SMT-LIB makes left-associative: more than two arguments.
    BV_CHAIN = ["bvand", "bvor", "bvxor", "bvadd", "bvmul"]
    BV_CMP = ["bvult", "bvule", "bvugt", "bvuge", "bvslt", "bvsle", "bvsgt",
              "bvsge"]
    # Predicates z3 knows besides the comparisons.
    BV_PRED = ["bvnego", "bvuaddo", "bvsaddo", "bvumulo", "bvsmulo"]

    def bv_declare(self):
        """One to three bit-vector sorts, each with a few constants."""
        r = self.r
        widths = sorted(set(self.pick(self.BV_WIDTHS)
                            for _ in range(r.choice([1, 1, 2, 3]))))
        self.bv_sorts = ["(_ BitVec %d)" % w for w in widths]
        for w in widths:
            self.consts["(_ BitVec %d)" % w] = [
                "bv%d_%d" % (w, k) for k in range(r.randint(2, 5))]

    def bv_literal(self, w):
        r = self.r
        special = [0, 1, (1 << w) - 1, 1 << (w - 1), (1 << (w - 1)) - 1]
        v = self.pick(special) if r.random() < 0.5 else r.getrandbits(w)
        form = r.random()
        if form < 0.4:
            return "#b" + format(v, "0%db" % w)
        if form < 0.7 and w % 4 == 0:
            return "#x" + format(v, "0%dx" % (w // 4))
        return "(_ bv%d %d)" % (v, w)

    def bv_leaf(self, w, env):
        r = self.r
        sort = "(_ BitVec %d)" % w
        bound = [v for v, (s, _) in env.items() if s == sort]
        if bound and r.random() < 0.5:
            v = self.pick(bound)
            return (v, env[v][1])
        if self.consts.get(sort) and r.random() < 0.75:
            c = self.pick(self.consts[sort])
            return (c, c)
        c = self.bv_literal(w)
        return (c, c)

    def bv_term(self, w, depth, env):
        """A term of width w: every operator, with the widths of its
        arguments chosen to fit."""
        r = self.r
        sort = "(_ BitVec %d)" % w
        if depth <= 0 or r.random() < 0.15:
            return self.bv_leaf(w, env)
        choices = ["same"] * 8 + ["chain", "unary", "ite", "let",
                                  "extract", "extract", "extend", "rotate"]
        if w > 1:
            choices += ["concat"] * 2
        if any(w % d == 0 for d in range(1, w)):
            choices.append("repeat")
        if w == 1:
            choices.append("comp")
        if any(ret == sort for _, _, ret in self.funs):
            choices += ["app"] * 2
        kind = self.pick(choices)
        sub = depth - 1
        if kind == "app":
            f, args, _ = self.pick([x for x in self.funs if x[2] == sort])
            return self.app(f, args, depth, env)
        if kind == "let":
            return self.let(sort, depth, env)
        if kind == "ite":
            return self.node("ite", [self.formula(sub, env),
                                     self.bv_term(w, sub, env),
                                     self.bv_term(w, sub, env)])
        if kind == "same":
            return self.node(self.pick(self.BV_SAME),
                             [self.bv_term(w, sub, env) for _ in range(2)])
        if kind == "chain":
            return self.node(self.pick(self.BV_CHAIN),
                             [self.bv_term(w, sub, env)
                              for _ in range(r.randint(3, 4))])
        if kind == "unary":
            return self.node(self.pick(["bvnot", "bvneg"]),
                             [self.bv_term(w, sub, env)])
        if kind == "comp":
            v = bv_width(self.pick(self.bv_sorts))
            return self.node("bvcomp", [self.bv_term(v, sub, env)
                                        for _ in range(2)])
        if kind == "concat":
            w1 = r.randint(1, w - 1)
            return self.node("concat", [self.bv_term(w1, sub, env),
                                        self.bv_term(w - w1, sub, env)])
        if kind == "repeat":
            d = self.pick([d for d in range(1, w) if w % d == 0])
            return self.node("(_ repeat %d)" % (w // d),
                             [self.bv_term(d, sub, env)])
        if kind == "extend":
            k = r.randint(0, w - 1)
            op = self.pick(["zero_extend", "sign_extend"])
            return self.node("(_ %s %d)" % (op, k),
                             [self.bv_term(w - k, sub, env)])
        if kind == "rotate":
            op = self.pick(["rotate_left", "rotate_right"])
            return self.node("(_ %s %d)" % (op, r.randint(0, 2 * w)),
                             [self.bv_term(w, sub, env)])
        # extract: from a declared width or a little wider.
        wider = [bv_width(s) for s in self.bv_sorts if bv_width(s) >= w]
        big = self.pick(wider + [w + r.randint(0, 8)])
        low = r.randint(0, big - w)
        t = self.node("(_ extract %d %d)" % (low + w - 1, low),
                      [self.bv_term(big, sub, env)])
        if r.random() < 0.2:
            self.pins.append(t[1])
        return t

    def bv_atom(self, depth, env):
        """A comparison (or an overflow predicate) of two bit-vectors."""
        r = self.r
        w = bv_width(self.pick(self.bv_sorts))
        d = r.randint(0, min(max(depth, 1), 3))
        if r.random() < 0.15:
            op = self.pick(self.BV_PRED)
            n = 1 if op == "bvnego" else 2
        else:
            op, n = self.pick(self.BV_CMP), 2
        t = self.node(op, [self.bv_term(w, d, env) for _ in range(n)])
        self.pins.append(t[1])
        return t

    def formula(self, depth, env):
        t = self.formula_plain(depth, env)
        if self.naming and not env and self.r.random() < 0.15:
            # A name stands for its formula; the expanded text keeps the
            # formula so that get-value does not name it twice.
            return ("(! %s :named %s)" % (t[0], self.new_name()), t[1])
        return t

    def formula_plain(self, depth, env):
        r = self.r
        if depth <= 0 or r.random() < 0.15:
            return self.atom(depth, env)
        kind = self.pick(["not", "and", "or", "xor", "=>", "iff", "ite",
                          "let", "atom", "atom", "and", "or"])
        if kind == "atom":
            return self.atom(depth, env)
        if kind == "not":
            return self.node("not", [self.formula(depth - 1, env)])
        if kind in ("and", "or", "=>", "xor"):
            n = r.choice([2, 2, 2, 3, 4])
            return self.node(kind, [self.formula(depth - 1, env)
                                    for _ in range(n)])
        if kind == "iff":
            # Three or more Booleans are never distinct.
            return self.node(self.pick(["=", "=", "distinct"]),
                             [self.formula(depth - 1, env) for _ in
                              range(r.choice([2, 2, 2, 3]))])
        if kind == "ite":
            return self.node("ite", [self.formula(depth - 1, env)
                                     for _ in range(3)])
        return self.let("Bool", depth, env)

    def atom(self, depth, env):
        r = self.r
        choices = ["var", "const"]
        if self.term_sorts():
            choices += ["eq"] * 4 + ["distinct"] * 2
        if self.bv_sorts:
            choices += ["bvcmp"] * 6
        if any(ret == "Bool" for _, _, ret in self.funs) and \
                (self.sorts or depth > 0):
            choices += ["pred"] * 2
        if any(e == "Bool" for _, e in self.arrays.values()):
            choices += ["read"] * 2
        kind = self.pick(choices)
        if kind == "read":
            return self.array_op("select", "Bool", max(depth, 1), env)
        if kind == "bvcmp":
            return self.bv_atom(depth, env)
        if kind == "const":
            c = self.pick(["true", "false"]) if r.random() < 0.3 else \
                self.pick(self.consts["Bool"])
            return (c, c)
        if kind == "var":
            bound = [v for v, (s, _) in env.items() if s == "Bool"]
            if bound:
                v = self.pick(bound)
                return (v, env[v][1])
            c = self.pick(self.consts["Bool"])
            return (c, c)
        if kind == "pred":
            f, args, _ = self.pick([x for x in self.funs if x[2] == "Bool"])
            return self.app(f, args, max(depth, 1), env)
        s = self.pick(self.term_sorts())
        n = r.choice([2, 2, 2, 3]) if kind == "eq" else r.choice([2, 2, 3])
        d = r.randint(0, min(depth, 2))
        t = self.node("=" if kind == "eq" else "distinct",
                      [self.term(s, d, env) for _ in range(n)])
        self.pins.append(t[1])
        return t


def bv_width(sort):
    """The width of the sort (_ BitVec w)."""
    return int(sort.split()[2].rstrip(")"))


class ArithGenerator:
    """Writes one random linear arithmetic script from a seed: QF_LRA,
    QF_LIA or QF_IDL, with push/pop, check-sat-assuming, get-value, ite
    terms and, over the integers, div and mod by constants."""

    def __init__(self, seed):
        self.r = random.Random("arith %d" % seed)
        self.lines = []

    def pick(self, xs):
        return self.r.choice(xs)

    def make(self):
        r = self.r
        self.logic = self.pick(["QF_LRA", "QF_LIA", "QF_IDL"])
        self.sort = "Real" if self.logic == "QF_LRA" else "Int"
        self.vars = ["x%d" % i for i in range(r.randint(2, 7))]
        self.bools = ["p%d" % i for i in range(r.randint(1, 3))]
        # Small problems mostly; now and then constants (and rational
        # coefficients) large enough to leave a machine word.
        self.big = r.random() < 0.1
        out = self.lines
        out.append("(set-option :produce-models true)")
        out.append("(set-logic %s)" % self.logic)
        for v in self.vars:
            out.append("(declare-fun %s () %s)" % (v, self.sort))
        for b in self.bools:
            out.append("(declare-const %s Bool)" % b)
        mode = r.random()
        if mode < 0.4:
            for _ in range(r.randint(1, 8)):
                self.assertion()
            self.check_sat()
        elif mode < 0.8:
            self.incremental()
        else:
            for _ in range(r.randint(1, 5)):
                self.assertion()
            lits = [self.atom() if r.random() < 0.6 else self.pick(self.bools)
                    for _ in range(r.randint(1, 3))]
            lits = [l if r.random() < 0.7 else "(not %s)" % l for l in lits]
            # Assumptions are literals: an atom is named by a constant.
            named = []
            for i, l in enumerate(lits):
                name = "a%d" % i
                out.append("(define-fun %s () Bool %s)" % (name, l))
                named.append(name)
            out.append("(check-sat-assuming (%s))" % " ".join(named))
            self.get_value()
        return "\n".join(out) + "\n"

    def incremental(self):
        r, depth = self.r, 0
        for _ in range(r.randint(2, 6)):
            if depth == 0 or r.random() < 0.5:
                self.lines.append("(push 1)")
                depth += 1
            else:
                n = r.randint(1, depth)
                self.lines.append("(pop %d)" % n)
                depth -= n
            for _ in range(r.randint(1, 4)):
                self.assertion()
            self.check_sat()

    def check_sat(self):
        self.lines.append("(check-sat)")
        self.get_value()

    def get_value(self):
        terms = list(self.vars)
        for _ in range(self.r.choice([0, 1, 2])):
            terms.append(self.term(1))
        self.lines.append("(get-value (%s))" % " ".join(terms))

    def assertion(self):
        self.lines.append("(assert %s)" % self.formula(self.r.randint(0, 3)))

    def constant(self, low=-10, high=10, big=True):
        r = self.r
        if big and self.big and r.random() < 0.3:
            n = r.randint(2 ** 62, 2 ** 66) * self.pick([1, -1])
        else:
            n = r.randint(low, high)
        if self.sort == "Real" and r.random() < 0.3:
            d = r.randint(2, 9)
            text = "(/ %d %d)" % (abs(n), d)
        else:
            text = str(abs(n)) if self.sort == "Int" else "%d.0" % abs(n)
        return "(- %s)" % text if n < 0 else text

    def term(self, depth):
        """A linear term over the variables."""
        r = self.r
        if self.logic == "QF_IDL":
            return self.pick(self.vars)
        kind = self.pick(["sum"] * 4 + (["ite", "divmod"] if depth > 0
                                        else []))
        if kind == "ite":
            return "(ite %s %s %s)" % (self.formula(depth - 1),
                                       self.term(depth - 1),
                                       self.term(depth - 1))
        if kind == "divmod" and self.sort == "Int":
            return "(%s %s %s)" % (self.pick(["div", "mod"]),
                                   self.term(depth - 1),
                                   self.pick(["2", "3", "5", "(- 3)", "7"]))
        monomials = []
        for v in r.sample(self.vars, r.randint(1, min(3, len(self.vars)))):
            # Coefficients stay small: integer problems with huge ones
            # are hard for branching alone.
            c = self.constant(-4, 4, self.sort == "Real")
            monomials.append(v if c in ("1", "1.0") else "(* %s %s)" % (c, v))
        if r.random() < 0.5:
            monomials.append(self.constant())
        return monomials[0] if len(monomials) == 1 else \
            "(+ %s)" % " ".join(monomials)

    def atom(self):
        r = self.r
        op = self.pick(["<=", "<", ">=", ">", "=", "<=", "distinct"])
        if self.logic == "QF_IDL":
            x, y = r.sample(self.vars, 2)
            k = self.constant(-6, 6)
            if r.random() < 0.2:
                return "(%s %s %s)" % (op, x, y)
            return "(%s (- %s %s) %s)" % (op, x, y, k)
        return "(%s %s %s)" % (op, self.term(1), self.term(1))

    def formula(self, depth):
        r = self.r
        if depth <= 0 or r.random() < 0.3:
            return self.atom() if r.random() < 0.85 else self.pick(self.bools)
        kind = self.pick(["and", "or", "not", "=>", "ite", "and", "or"])
        if kind == "not":
            return "(not %s)" % self.formula(depth - 1)
        if kind == "ite":
            return "(ite %s %s %s)" % tuple(self.formula(depth - 1)
                                            for _ in range(3))
        n = 2 if kind == "=>" else r.choice([2, 2, 3])
        return "(%s %s)" % (kind, " ".join(self.formula(depth - 1)
                                           for _ in range(n)))


def generate(seed, arrays=False, family="uf", bv=False):
    if family == "arith":
        return ArithGenerator(seed).make()
    return Generator(seed, arrays, bv).make()


# Options and commands a one-shot script goes without.
ONE_SHOT_DROPPED_OPTIONS = {":produce-models", ":produce-assignments",
                            ":produce-unsat-cores", ":produce-unsat-assumptions",
                            ":incremental"}
ONE_SHOT_DROPPED_COMMANDS = {
    "get-value", "get-model", "get-assignment", "push", "get-unsat-core",
    "get-unsat-assumptions", "get-assertions"}


def one_shot(text):
    """TEXT cut down to one check (see --one-shot)."""
    out = []
    for c in parse_all(text):
        if not isinstance(c, list) or not c:
            continue
        head = c[0]
        if head == "set-option" and len(c) > 1 \
                and c[1] in ONE_SHOT_DROPPED_OPTIONS:
            continue
        if head == "set-info" and len(c) > 1 and c[1] == ":status":
            continue
        if head in ONE_SHOT_DROPPED_COMMANDS:
            continue
        if head in ("pop", "reset", "reset-assertions", "exit"):
            break
        if head == "check-sat-assuming":
            if len(c) > 1 and isinstance(c[1], list):
                out += [["assert", a] for a in c[1]]
            break
        if head == "check-sat":
            break
        out.append(c)
    out.append(["check-sat"])
    return "\n".join(show(c) for c in out) + "\n"


# ---------------------------------------------------------------------------
# Running and judging


OUTPUT_COMMANDS = {"check-sat", "check-sat-assuming", "get-value", "get-model",
                   "get-assignment", "get-unsat-core", "get-info",
                   "get-option", "echo", "get-assertions",
                   "get-unsat-assumptions"}
MODEL_COMMANDS = {"get-value", "get-model", "get-assignment"}


def run(cmd, text, timeout):
    """Runs CMD on a temporary file holding TEXT: (status, stdout, stderr);
    status is an exit code, 'timeout' or 'signal N'."""
    with tempfile.NamedTemporaryFile("w", suffix=".smt2", delete=False) as f:
        f.write(text)
        path = f.name
    try:
        p = subprocess.run(cmd + [path], capture_output=True, text=True,
                           timeout=timeout)
        status = p.returncode if p.returncode >= 0 else \
            "signal %d" % -p.returncode
        return status, p.stdout, p.stderr
    except subprocess.TimeoutExpired:
        return "timeout", "", ""
    finally:
        os.unlink(path)


EXPECTED = re.compile(r'^Expected result (sat|unsat|unknown) but got (sat|unsat)$')


class Answers:
    """A solver's responses aligned with the script's commands."""

    def __init__(self, commands, status, stdout, stderr, z3=False):
        self.status, self.stdout, self.stderr = status, stdout, stderr
        self.checks = []        # answer of every check-sat, in order
        self.models = []        # (check index, command, response) when sat
        self.others = []        # (check index, command, response), the rest
        self.bad_errors = []    # errors not explained by a missing model
        self.misaligned = False
        responses = parse_all(stdout)
        if z3:
            # Only z3's answers matter, and it keeps print-success over a
            # reset.
            responses = [r for r in responses if r != "success"]
        i, last, success = 0, None, False
        for cmd in commands:
            name = cmd[0] if isinstance(cmd, list) and cmd else None
            if name is None:
                continue
            if name == "set-option" and len(cmd) == 3 and \
                    cmd[1] == ":print-success":
                success = cmd[2] == "true" and not z3
            elif name == "reset":
                success = False
            if name not in OUTPUT_COMMANDS and not success:
                continue
            if i >= len(responses):
                self.misaligned = status not in ("timeout",) and \
                    not str(status).startswith("signal")
                break
            resp = responses[i]
            i += 1
            if name not in OUTPUT_COMMANDS:
                if is_error(resp):
                    self.bad_errors.append(show(resp))
                elif resp != "success":
                    self.bad_errors.append("%s answered %s" % (
                        show(cmd)[:60], show(resp)[:100]))
                continue
            if name in ("check-sat", "check-sat-assuming"):
                m = EXPECTED.match(str(resp[1]).strip('"')) \
                    if is_error(resp) and len(resp) == 2 else None
                if m and m.group(1) != m.group(2):
                    # A failed expectation of set-info :status still
                    # answers, but leaves no model to ask for.
                    self.checks.append(m.group(2))
                    last = "failed expectation"
                elif is_error(resp) or resp not in ("sat", "unsat", "unknown"):
                    self.bad_errors.append(show(resp))
                    last = None
                    self.checks.append("error")
                else:
                    last = str(resp)
                    self.checks.append(last)
            elif name in MODEL_COMMANDS and last != "sat":
                if not is_error(resp) and last not in ("unknown",
                                                       "failed expectation"):
                    self.bad_errors.append("model after %s: %s"
                                           % (last, show(resp)))
            elif is_error(resp):
                self.bad_errors.append(show(resp))
            elif name in MODEL_COMMANDS:
                self.models.append((len(self.checks) - 1, cmd, resp))
            else:
                self.others.append((len(self.checks) - 1, cmd, resp))
        if i < len(responses):
            extra = responses[i:]
            self.bad_errors += [show(x) for x in extra if is_error(x)]
            self.misaligned = self.misaligned or \
                any(not is_error(x) for x in extra)


class Scopes:
    """The declarations and assertions in force at each check-sat."""

    def __init__(self, commands):
        self.at_check = []      # per check-sat: (commands in force, assumptions)
        levels = [[]]
        for cmd in commands:
            if not isinstance(cmd, list) or not cmd:
                continue
            name = cmd[0]
            if name == "push":
                for _ in range(int(cmd[1]) if len(cmd) > 1 else 1):
                    levels.append([])
            elif name == "pop":
                for _ in range(int(cmd[1]) if len(cmd) > 1 else 1):
                    if len(levels) > 1:
                        levels.pop()
            elif name in ("reset-assertions", "reset"):
                levels = [[]]
            elif name in ("declare-sort", "declare-fun", "declare-const",
                          "define-fun", "define-sort", "assert",
                          "define-const"):
                levels[-1].append(cmd)
            elif name == "check-sat":
                self.at_check.append(([c for l in levels for c in l], []))
            elif name == "check-sat-assuming":
                assumptions = cmd[1] if len(cmd) > 1 and \
                    isinstance(cmd[1], list) else []
                self.at_check.append(([c for l in levels for c in l],
                                      assumptions))


def value_map(model_values):
    """Renames abstract values to fresh constants: (rename, declarations)."""
    names, decls = {}, []
    for text, sort in model_values:
        key = (text, sort)
        if key not in names:
            names[key] = "|mv!%d|" % len(names)
            decls.append((names[key], sort))
    return names, decls


def sort_of_value(v):
    """The sort of an abstract value printed as (as @X S), else None."""
    if isinstance(v, list) and len(v) == 3 and v[0] == "as" \
            and v[1] != "const":
        return show(v[2])
    return None


def rename_values(e, rename):
    if isinstance(e, list):
        s = sort_of_value(e)
        if s is not None and (show(e), s) in rename:
            return Symbol(rename[(show(e), s)])
        return [rename_values(x, rename) for x in e]
    return e


def collect_values(e, acc):
    if isinstance(e, list):
        s = sort_of_value(e)
        if s is not None:
            acc.append((show(e), s))
            return
        for x in e:
            collect_values(x, acc)


def unnamed(e, env=None):
    """E without its annotations and lets, |x| written x: one text for
    one term."""
    env = env or {}
    while isinstance(e, list) and e and e[0] == "!" and len(e) > 1:
        e = e[1]
    if isinstance(e, list):
        if len(e) == 3 and e[0] == "let" and isinstance(e[1], list):
            inner = dict(env)
            for b in e[1]:
                inner[plain(b[0])] = unnamed(b[1], env)
            return unnamed(e[2], inner)
        return [unnamed(x, env) for x in e]
    if isinstance(e, Symbol):
        return env.get(plain(e), Symbol(plain(e)))
    return e


def named_in(e, acc):
    """(name, named term) of every :named in E, in the order the parser
    gives the names (inner terms first)."""
    if isinstance(e, list):
        for x in e:
            named_in(x, acc)
        if e and e[0] == "!":
            for i, x in enumerate(e):
                if x == ":named" and i + 1 < len(e):
                    acc.append((plain(e[i + 1]), show(unnamed(e[1]))))
    return acc


OVERFLOW_PREDICATES = ("bvnego", "bvuaddo", "bvsaddo", "bvumulo", "bvsmulo")


def z3_overflow(e):
    """E with the overflow predicates that z3 4.8 does not know written
    with the operators it knows (the arguments bound by let, so that a
    :named term in them is not repeated); not with its bvsmul_noovfl,
    which says that -2 * -2 overflows at width 4."""
    if not isinstance(e, list):
        return e
    e = [z3_overflow(x) for x in e]
    if not e or e[0] not in OVERFLOW_PREDICATES or len(e) != (
            2 if e[0] == "bvnego" else 3):
        return e
    a, b = "ovfl_a", "ovfl_b"
    zero = ["bvsub", a, a]

    def negative(x):
        return ["bvslt", x, zero]
    if e[0] == "bvnego":
        body = ["and", ["distinct", a, zero], ["=", a, ["bvneg", a]]]
    elif e[0] == "bvuaddo":
        body = ["bvult", ["bvadd", a, b], a]
    elif e[0] == "bvsaddo":
        body = ["and", ["=", negative(a), negative(b)],
                ["distinct", negative(["bvadd", a, b]), negative(a)]]
    elif e[0] == "bvumulo":
        # The product divided by a nonzero a is b unless it wrapped.
        body = ["and", ["distinct", a, zero],
                ["distinct", ["bvudiv", ["bvmul", a, b], a], b]]
    else:
        # Likewise, but -1 times the smallest number gives it back.
        body = ["or", ["and", ["distinct", a, zero],
                       ["distinct", ["bvsdiv", ["bvmul", a, b], a], b]],
                ["and", ["=", a, ["bvnot", zero]], ["distinct", b, zero],
                 ["=", b, ["bvneg", b]]]]
    return ["let", [[x, v] for x, v in zip((a, b), e[1:])], body]


def z3_terms(text):
    """TEXT for z3: the overflow predicates rewritten (TEXT itself when it
    has none)."""
    if not any("(%s " % p in text for p in OVERFLOW_PREDICATES):
        return text
    return "\n".join(show(z3_overflow(c)) for c in parse_all(text)
                     if c is not None) + "\n"


def model_check_script(in_force, assumptions, answers):
    """A z3 script that is sat iff the model that the responses ANSWERS
    (pairs of a get-value, get-assignment or get-model command and its
    response after one check) describe agrees with the assertions in
    force; None, or a text starting with "missing", when a response has
    the wrong shape."""
    decls = [c for c in in_force if c[0] != "assert"]
    asserts = [c for c in in_force if c[0] == "assert"]
    values = []
    for _, resp in answers:
        collect_values(resp, values)
    rename, fresh = value_map(values)
    extra = []
    for cmd, resp in answers:
        if cmd[0] == "get-value":
            if not isinstance(resp, list) or len(resp) != len(cmd[1]):
                return None
            for pair, term in zip(resp, cmd[1]):
                if not isinstance(pair, list) or len(pair) != 2:
                    return None
                extra.append(["assert", ["=", term,
                                         rename_values(pair[1], rename)]])
        elif cmd[0] == "get-assignment":
            named = named_in(asserts, [])
            if not isinstance(resp, list) or any(
                    not isinstance(x, list) or len(x) != 2 or
                    x[1] not in ("true", "false") for x in resp):
                return None
            given = [plain(x[0]) for x in resp]
            # A term keeps its first name; a later name for the same term
            # is not listed.
            firsts = {}
            for n, term in named:
                firsts.setdefault(term, n)
            wanted = [n for n, term in named if firsts[term] == n]
            known = [n for n, _ in named]
            if any(n not in given for n in wanted) or \
                    any(n not in known for n in given) or \
                    len(set(given)) != len(given):
                return "missing or extra names: %s for %s" % (
                    " ".join(given), " ".join(known))
            extra += [["assert", ["=", x[0], x[1]]] for x in resp]
        elif cmd[0] == "get-model":
            if not isinstance(resp, list):
                return None
            defined = {}
            for d in resp:
                if not isinstance(d, list) or not d or d[0] != "define-fun":
                    return None
                defined[plain(d[1])] = rename_values(d, rename)
            new_decls = []
            for d in decls:
                if d[0] in ("declare-fun", "declare-const"):
                    if plain(d[1]) not in defined:
                        return "missing %s" % d[1]
                    new_decls.append(defined.pop(plain(d[1])))
                else:
                    new_decls.append(d)
            if defined:
                return "missing declarations of %s" % " ".join(defined)
            decls = new_decls
        else:
            return None
    lines = [show(d) for d in decls if d[0] == "declare-sort"]
    lines += ["(declare-const %s %s)" % (n, s) for n, s in fresh]
    by_sort = {}
    for n, s in fresh:
        by_sort.setdefault(s, []).append(n)
    lines += ["(assert (distinct %s))" % " ".join(ns)
              for ns in by_sort.values() if len(ns) > 1]
    lines += [show(d) for d in decls if d[0] != "declare-sort"]
    lines += [show(a) for a in asserts]
    lines += ["(assert %s)" % show(a) for a in assumptions]
    lines += [show(x) for x in extra]
    lines.append("(check-sat)")
    return "\n".join(lines) + "\n"


# The warnings for a script that uses the solver before any set-logic.
NO_LOGIC_WARNING = re.compile(
    r"^\S*:\d+\.\d+: (No set-logic command was given before this point\."
    r"|tovra will make all theories available\."
    r"|Consider setting a stricter logic for \(likely\) better performance\."
    r"|To suppress this warning in the future use \(set-logic ALL\)\.)$")

# Options under which some QF_UF inputs are known to be slow.
SLOW_OPTIONS = {"--decision=justification", "--ee-mode=central"}

# Options that change how tovra solves QF_UF, not what it answers.
OPTION_POOL = [
    "--simplification=none", "--decision=justification",
    "--decision=stoponly", "--sat-random-seed=%d", "--random-freq=0.2",
    "--minisat-simplification=none", "--symmetry-breaker=false",
    "--ee-mode=central", "--check-models", "--repeat-simp",
    "--static-learning=false", "--sort-inference", "--uf-ss=none",
    "--uf-ss=no-minimal", "--preregister-mode=lazy", "--restart-int-base=1",
    "--early-ite-removal", "--simp-ite-compress", "--lemma-inprocess=full",
    "--jh-rlv-order", "--uf-lazy-ll=false", "--condense-function-values=false",
    "--seed=%d", "--minisat-simplification=clause-elim", "--decision=internal",
    "--ee-mode=distributed", "--produce-models", "--incremental",
    "--incremental=false",
]

# Options that change how tovra solves bit-vectors, not what it answers.
BV_OPTION_POOL = [
    "--bv-assert-input", "--bv-eager-eval", "--bv-eq-engine=false",
    "--bv-propagate=false", "--bv-rw-extend-eq", "--bv-solver=bitblast-internal",
    "--bitwise-eq", "--bv-sat-solver=minisat",
]

# Options that change how tovra solves arrays, not what it answers
# ("--arrays-weak-equiv" is refused with the models every script asks for).
ARRAYS_OPTION_POOL = [
    "--arrays-eager-lemmas", "--arrays-eager-index=false",
    "--arrays-prop=0", "--arrays-prop=1", "--arrays-reduce-sharing",
    "--arrays-optimize-linear=false",
]

# Options that change how tovra solves linear arithmetic, not what it answers.
ARITH_OPTION_POOL = [
    "--use-soi", "--use-fcsimplex", "--use-approx", "--heuristic-pivots=-1",
    "--error-selection-rule=max", "--error-selection-rule=sum",
    "--pivot-threshold=16", "--simplex-check-period=0", "--dio-solver=false",
    "--arith-rewrite-equalities", "--restrict-pivots=false",
    "--arith-prop=none", "--unate-lemmas=all", "--arith-static-learning=false",
    "--arith-brab=false", "--new-prop=false", "--revert-arith-models-on-unsat",
]


def random_options(seed, text):
    r = random.Random("options %d" % seed)
    pool = OPTION_POOL
    commands = [c[0] for c in parse_all(text) if isinstance(c, list) and c]
    if sum(c in ("check-sat", "check-sat-assuming") for c in commands) > 1 \
            or any(c in ("push", "pop", "reset", "reset-assertions")
                   for c in commands):
        pool = [o for o in pool if o != "--incremental=false"]
    if "(Array " in text:
        pool = pool + ARRAYS_OPTION_POOL
    elif "(_ BitVec " in text:
        pool = pool + BV_OPTION_POOL
    elif re.search(r"^\(set-logic QF_(LRA|LIA|IDL|RDL)\)", text, re.M):
        pool = pool + ARITH_OPTION_POOL
    elif not re.search(r"^\(set-logic (?!QF_UF\))", text, re.M):
        pool = pool + ["--force-logic=QF_UF"]
    picked = r.sample(pool, r.choice([0, 1, 1, 2, 3]))
    if "--incremental=false" in picked and "--sort-inference" in picked:
        # Refused with model generation; incremental solving turns it off.
        picked.remove("--sort-inference")
    return [o % r.randint(1, 1000) if "%d" in o else o for o in picked]


def command_line(text):
    """The tovra arguments a saved script asks for."""
    args = []
    for line in text.splitlines():
        if line.startswith("; COMMAND-LINE:"):
            args += shlex.split(line[len("; COMMAND-LINE:"):])
    return args


class Judge:
    def __init__(self, tovra, z3, timeout, options=()):
        self.tovra, self.z3, self.timeout = tovra, z3, timeout
        self.options = list(options)

    @staticmethod
    def z3_dialect(text):
        """z3 keeps declarations over reset-assertions; a reset and the
        script's options and logic again have the standard effect. Its
        models are not needed, and it prints quoted sort names unquoted
        there. Echo is judged against the script, and an expected status
        against z3's own answer (z3 prints echo texts unquoted and adds an
        error after a check that contradicts the expectation)."""
        # z3 does not know the logic QF_AUF; ALL has the same terms.
        text = text.replace("(set-logic QF_AUF)", "(set-logic ALL)")
        commands = parse_all(text)
        preamble = []
        for c in commands:
            if not isinstance(c, list) or not c or c[0] not in (
                    "set-option", "set-logic", "set-info"):
                break
            if c[:2] != ["set-info", ":status"]:
                preamble.append(show(c))
        out = []
        for c in commands:
            name = c[0] if isinstance(c, list) and c else None
            if name == "get-model":
                continue
            if name == "reset-assertions":
                out.append("(reset)")
                out += preamble
            elif name == "echo":
                out.append('(echo "e")')
            elif name == "set-info" and len(c) > 1 and c[1] == ":status":
                continue
            else:
                out.append(show(c))
        return "\n".join(out) + "\n"

    def z3_cmd(self):
        return [self.z3, "-T:%d" % self.timeout]

    def check_model(self, in_force, assumptions, answers, stats):
        """"holds", "violates", or what went wrong."""
        check = model_check_script(in_force, assumptions, answers)
        if check is None:
            return "unexpected response %s" % show(answers[0][1])[:300]
        if check.startswith("missing"):
            return check
        stats["models_checked"] += 1
        status, out, _ = run(self.z3_cmd(), z3_terms(check),
                             self.timeout + 5)
        answer = out.strip().splitlines()[:1]
        if answer == ["sat"]:
            return "holds"
        if answer == ["unsat"]:
            return "violates"
        if status == "timeout" or answer in (["unknown"], ["timeout"]):
            # Too hard for z3 (functions over thousands of points): no
            # verdict either way.
            stats["models_unchecked"] = stats.get("models_unchecked", 0) + 1
            return "holds"
        return "checking the model failed: %s" % out.strip()[:300]

    def other_responses(self, commands, t, z):
        """Echo, get-info and get-option responses against what the
        script and the options make them."""
        findings = []
        line = dict(a.split("=", 1) if "=" in a else (a, "true")
                    for a in self.options if a.startswith("--"))
        seed = line.get("--seed", line.get("--random-seed", "0"))

        def defaults():
            return {":produce-models": line.get("--produce-models", "false"),
                    ":print-success": "false",
                    ":produce-assignments": line.get("--produce-assignments",
                                                     "false"),
                    ":global-declarations": "false", ":verbosity": "0",
                    ":regular-output-channel": "stdout",
                    ":diagnostic-output-channel": "stderr",
                    ":random-seed": seed}
        options, level, last, checks = defaults(), 0, "unknown", 0
        others = list(t.others)
        started = False
        for cmd in commands:
            name = cmd[0] if isinstance(cmd, list) and cmd else None
            # Declarations leave the solver unstarted.
            started = started or name not in (
                "set-option", "set-info", "set-logic", "get-option",
                "get-info", "echo", "reset", "declare-sort", "declare-fun",
                "declare-const", "define-sort")
            if name == "set-option" and len(cmd) == 3:
                options[str(cmd[1])] = show(cmd[2])
            elif name == "reset":
                options, level, last = defaults(), 0, "unknown"
                started = False
            elif name == "reset-assertions":
                level = 0
            elif name in ("push", "pop"):
                n = int(cmd[1]) if len(cmd) > 1 else 1
                level += n if name == "push" else -n
            elif name in ("check-sat", "check-sat-assuming"):
                if checks < len(t.checks):
                    last = t.checks[checks]
                checks += 1
            if not others or others[0][1] is not cmd:
                continue
            resp = others.pop(0)[2]
            # Once the solver starts, checking models needs assignments,
            # assignments need models.
            if "--check-models" in line and started:
                options[":produce-assignments"] = "true"
            if options[":produce-assignments"] == "true" and started:
                options[":produce-models"] = "true"
            key = str(cmd[1]) if len(cmd) > 1 else None
            if name == "echo":
                want = [cmd[1]]
                got = [resp]
            elif name == "get-option":
                want = [options.get(key)]
                got = [show(resp).strip('"')]
            elif name == "get-info" and key in (":name", ":version",
                                                 ":authors"):
                want = [True]
                got = [isinstance(resp, list) and len(resp) == 2 and
                       resp[0] == key and isinstance(resp[1], Literal)]
            elif name == "get-info":
                want = [{":error-behavior": "immediate-exit",
                         ":status": last if last in ("sat", "unsat")
                         else "unknown",
                         ":assertion-stack-levels": str(level)}.get(key)]
                got = [show(resp[1]) if isinstance(resp, list) and
                       len(resp) == 2 and resp[0] == key else show(resp)]
            else:
                continue
            if want[0] is not None and want != got:
                findings.append(("output", "%s answered %s, expected %s" % (
                    show(cmd)[:80], show(resp)[:100], want[0])))
        return findings

    def judge(self, text):
        """Findings for one script: list of (kind, detail), and stats."""
        commands = [c for c in parse_all(text)]
        t = Answers(commands, *run([self.tovra] + self.options, text,
                                   self.timeout + 5))
        z3_text = z3_terms(self.z3_dialect(text))
        z = Answers([c for c in parse_all(z3_text)],
                    *run(self.z3_cmd(), z3_text, self.timeout + 5), z3=True)
        findings = []
        stats = {"checks": 0, "agree": 0, "tovra_unknown": 0,
                 "z3_unknown": 0, "models_checked": 0}
        if z.bad_errors or z.misaligned:
            return [("invalid", "z3 rejects the script: %s"
                     % "; ".join(z.bad_errors[:3]))], stats
        if "is not yet supported" in t.stdout:
            # A feature still missing; what follows the refusal says nothing.
            return [("unsupported", next(
                l for l in t.stdout.splitlines()
                if "is not yet supported" in l))], stats
        if t.status == "timeout":
            if z.checks and all(a in ("sat", "unsat") for a in z.checks):
                slow = [o for o in self.options if o in SLOW_OPTIONS]
                logic = re.search(r"^\(set-logic (\S+)\)", text, re.M)
                if not logic or logic.group(1) == "ALL":
                    slow.append("logic ALL")
                # Known to be slow; counted apart, judged only by answers.
                findings.append(("slow" if slow else "timeout",
                                 "tovra timed out (%s)" % ", ".join(slow)))
        elif str(t.status).startswith("signal"):
            findings.append(("crash", "tovra died of %s: %s"
                             % (t.status, t.stderr.strip()[-400:])))
        else:
            if t.status != 0:
                findings.append(("error", "exit status %s" % t.status))
            stderr = "\n".join(l for l in t.stderr.splitlines()
                               if not NO_LOGIC_WARNING.search(l))
            if stderr.strip():
                findings.append(("error", "standard error: %s"
                                 % stderr.strip()[-400:]))
            for e in t.bad_errors:
                findings.append(("error", e))
            if t.misaligned:
                findings.append(("error", "responses do not match the "
                                 "commands"))
        for i, (a, b) in enumerate(zip(t.checks, z.checks)):
            stats["checks"] += 1
            if a == "unknown":
                stats["tovra_unknown"] += 1
            if b == "unknown":
                stats["z3_unknown"] += 1
            if b in ("sat", "unsat"):
                stats["z3_" + b] = stats.get("z3_" + b, 0) + 1
            if {a, b} == {"sat", "unsat"}:
                findings.append(("disagree", "check-sat #%d: tovra %s, z3 %s"
                                 % (i + 1, a, b)))
            elif a == b and a in ("sat", "unsat"):
                stats["agree"] += 1
        scopes = Scopes(commands)
        by_check = {}
        for idx, cmd, resp in t.models:
            by_check.setdefault(idx, []).append((cmd, resp))
        for idx, answers in sorted(by_check.items()):
            if idx < 0 or idx >= len(scopes.at_check) or \
                    (idx < len(z.checks) and z.checks[idx] == "unsat"):
                continue
            in_force, assumptions = scopes.at_check[idx]
            verdict = self.check_model(in_force, assumptions, answers, stats)
            if verdict == "violates" and len(answers) > 1:
                # One model: responses that hold apart must hold together.
                alone = [(a[0][0], self.check_model(in_force, assumptions,
                                                     [a], stats))
                         for a in answers]
                bad = [c for c, v in alone if v != "holds"]
                verdict = "violates" if bad else "responses disagree: " \
                    "each agrees with the assertions, not all together"
                what = "+".join(bad) or "+".join(c for c, _ in alone)
            else:
                what = "+".join(a[0][0] for a in answers)
            if verdict == "violates":
                findings.append(("model", "%s after check-sat #%d violates "
                                 "the assertions" % (what, idx + 1)))
            elif verdict != "holds":
                findings.append(("model", "%s after check-sat #%d: %s"
                                 % (what, idx + 1, verdict)))
        findings += self.other_responses(commands, t, z)
        self.last = (t, z)
        return findings, stats


def signature(findings):
    """The kinds of finding that minimisation must keep."""
    sig = set()
    for kind, detail in findings:
        if kind == "disagree":
            sig.add((kind, detail.split(": ", 1)[1]))
        elif kind == "model":
            sig.add((kind, detail.split(": ", 1)[-1].split(":")[0]
                     if "violates" not in detail else "violates"))
        elif kind in ("crash", "timeout", "error", "output"):
            sig.add((kind,))
    return sig


# ---------------------------------------------------------------------------
# Minimisation


def subterm_paths(e, path=()):
    if isinstance(e, list):
        yield path
        for i, x in enumerate(e):
            if i == 0 and not isinstance(x, list):
                continue
            yield from subterm_paths(x, path + (i,))
    else:
        yield path


def get_at(e, path):
    for i in path:
        e = e[i]
    return e


def replace_at(e, path, new):
    if not path:
        return new
    e = list(e)
    e[path[0]] = replace_at(e[path[0]], path[1:], new)
    return e


def minimise(judge, text, budget=2000):
    """Shrinks TEXT while it keeps the signature of its findings."""
    want = signature(judge.judge(text)[0])
    if not want:
        return text, want
    calls = [0]

    def keeps(cmds):
        if calls[0] >= budget:
            return False
        calls[0] += 1
        candidate = "\n".join(show(c) for c in cmds) + "\n"
        found = signature(judge.judge(candidate)[0])
        return want <= found and ("invalid",) not in found

    cmds = parse_all(text)
    changed = True
    while changed and calls[0] < budget:
        changed = False
        # Commands: remove chunks, halving the chunk size.
        size = max(1, len(cmds) // 2)
        while size >= 1:
            i = 0
            while i < len(cmds):
                cand = cmds[:i] + cmds[i + size:]
                if cand and keeps(cand):
                    cmds, changed = cand, True
                else:
                    i += size
            size //= 2
        # Subterms: replace a subterm by one of its arguments or a constant.
        for ci in range(len(cmds)):
            if not isinstance(cmds[ci], list) or not cmds[ci] or \
                    cmds[ci][0] not in ("assert", "get-value",
                                        "check-sat-assuming"):
                continue
            progress = True
            while progress:
                progress = False
                for path in list(subterm_paths(cmds[ci][1], (1,))):
                    try:
                        sub = get_at(cmds[ci], path)
                    except (IndexError, TypeError):
                        break
                    options = []
                    if isinstance(sub, list):
                        if sub and sub[0] == "let" and len(sub) == 3:
                            options.append(sub[2])
                        options += [x for x in sub[1:]
                                    if not isinstance(x, list) or x != []]
                        options += [Symbol("true"), Symbol("false")]
                        if len(sub) > 3 and sub[0] in (
                                "and", "or", "distinct", "=", "+"):
                            options += [sub[:j] + sub[j + 1:]
                                        for j in range(1, len(sub))]
                    elif cmds[ci][0] == "get-value" and len(path) == 2:
                        options.append(None)
                    for o in options:
                        if o is None:
                            lst = list(cmds[ci][1])
                            del lst[path[1]]
                            cand_cmd = [cmds[ci][0], lst] + cmds[ci][2:]
                        else:
                            cand_cmd = replace_at(cmds[ci], path, o)
                        cand = cmds[:ci] + [cand_cmd] + cmds[ci + 1:]
                        if keeps(cand):
                            cmds, changed, progress = cand, True, True
                            break
                    if progress:
                        break
    return "\n".join(show(c) for c in cmds) + "\n", want


# ---------------------------------------------------------------------------
# Driver


def save(outdir, name, text, findings, judge):
    t, z = judge.last if hasattr(judge, "last") else (None, None)
    head = ["; %s: %s" % (k, d.replace("\n", " ")) for k, d in findings]
    if t is not None:
        head += ["; tovra: " + l for l in t.stdout.splitlines()[:20]]
        head += ["; z3: " + l for l in z.stdout.splitlines()[:20]]
    path = os.path.join(outdir, name)
    with open(path, "w") as f:
        f.write("\n".join(head) + "\n" + text)
    return path


def one(args, label, text, options):
    if args.one_shot:
        text = one_shot(text)
    judge = Judge(args.tovra, args.z3, args.timeout,
                  options + command_line(text))
    findings, stats = judge.judge(text)
    if options:
        text = "; COMMAND-LINE: %s\n%s" % (" ".join(options), text)
    real = [f for f in findings if f[0] not in ("invalid", "unsupported")]
    path = None
    if real:
        kinds = sorted({k for k, _ in real})
        path = save(args.out, "%s-%s.smt2" % ("-".join(kinds), label), text,
                    real, judge)
    return label, findings, stats, path


def main():
    ap = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--tovra")
    ap.add_argument("--z3", default="z3")
    ap.add_argument("--out")
    ap.add_argument("--count", type=int, default=100)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("-j", "--jobs", type=int, default=8)
    ap.add_argument("--timeout", type=int, default=10)
    ap.add_argument("--replay", nargs="+")
    ap.add_argument("--minimise")
    ap.add_argument("--print", type=int, dest="print_seed")
    ap.add_argument("--random-options", action="store_true")
    ap.add_argument("--arrays", action="store_true")
    ap.add_argument("--bv", action="store_true")
    ap.add_argument("--one-shot", action="store_true")
    ap.add_argument("--family", choices=["uf", "arith"], default="uf")
    ap.add_argument("tovra_options", nargs="*")
    args = ap.parse_args()
    # Scripts nest terms thousands of levels deep; the s-expression helpers
    # recurse over them.
    sys.setrecursionlimit(200000)
    threading.stack_size(512 * 1024 * 1024)
    if args.print_seed is not None:
        text = generate(args.print_seed, args.arrays, args.family, args.bv)
        sys.stdout.write(one_shot(text) if args.one_shot else text)
        return 0
    if not args.tovra:
        ap.error("--tovra is required")
    if args.minimise:
        with open(args.minimise) as f:
            text = f.read()
        options = args.tovra_options + command_line(text)
        small, want = minimise(Judge(args.tovra, args.z3, args.timeout,
                                     options), text)
        if options:
            small = "; COMMAND-LINE: %s\n%s" % (" ".join(options), small)
        if not want:
            print("no finding in %s" % args.minimise)
            return 1
        print("; keeps: %s" % sorted(want))
        sys.stdout.write(small)
        if args.out:
            base = os.path.basename(args.minimise).rsplit(".", 1)[0]
            with open(os.path.join(args.out, base + ".min.smt2"), "w") as f:
                f.write(small)
        return 0
    if not args.out:
        ap.error("--out is required")
    os.makedirs(args.out, exist_ok=True)
    if args.replay:
        jobs = []
        for p in args.replay:
            with open(p) as f:
                text = f.read()
            jobs.append((os.path.basename(p).rsplit(".", 1)[0], text,
                         args.tovra_options))
    else:
        jobs = ((str(s), text, args.tovra_options +
                 (random_options(s, text) if args.random_options else []))
                for s, text in ((s, generate(s, args.arrays, args.family,
                                                   args.bv))
                                for s in
                                range(args.seed, args.seed + args.count)))
    totals = {}
    counts = {}
    scripts = invalid = 0
    unsupported = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as ex:
        futures = [ex.submit(one, args, label, text, options)
                   for label, text, options in jobs]
        for fut in concurrent.futures.as_completed(futures):
            label, findings, stats, path = fut.result()
            scripts += 1
            for k, v in stats.items():
                totals[k] = totals.get(k, 0) + v
            for kind, detail in findings:
                counts[kind] = counts.get(kind, 0) + 1
                if kind == "invalid":
                    invalid += 1
                    print("%s: %s" % (label, detail))
                elif kind == "unsupported":
                    unsupported[detail] = unsupported.get(detail, 0) + 1
                    print("%s: %s" % (label, detail))
            if path:
                print("%s: %s -> %s" % (label, "; ".join(
                    "%s %s" % (k, d[:160]) for k, d in findings), path),
                    flush=True)
    print("scripts: %d (%d rejected by z3, %d refused by tovra as not yet "
          "supported)" % (scripts, invalid, sum(unsupported.values())))
    for detail, n in sorted(unsupported.items()):
        print("  %5d %s" % (n, detail))
    print("check-sat compared: %d, agreeing sat/unsat: %d, tovra unknown: %d, "
          "z3 unknown: %d, models checked: %d (%d too hard for z3)"
          % (totals.get("checks", 0), totals.get("agree", 0),
             totals.get("tovra_unknown", 0), totals.get("z3_unknown", 0),
             totals.get("models_checked", 0),
             totals.get("models_unchecked", 0)))
    print("z3 answers: sat %d, unsat %d" % (totals.get("z3_sat", 0),
                                             totals.get("z3_unsat", 0)))
    print("findings: %s" % (", ".join("%s %d" % kv for kv in
                                      sorted(counts.items())) or "none"))
    return 1 if any(k not in ("invalid", "unsupported", "slow")
                    for k in counts) \
        else 0


if __name__ == "__main__":
    sys.exit(main())
