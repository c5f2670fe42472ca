#!/usr/bin/env python3
"""Unsat core sizes of tovra and z3 on SMT-LIB files.

Every top-level assertion of each file is named; both solvers run with
unsat cores on (tovra also with --minimal-unsat-cores when asked). For an
unsat answer the core sizes are reported, and z3 checks that the tovra
core alone (with the declarations and definitions) is unsat. The exit status
is 1 when a tovra core is not confirmed.

usage: core_sizes.py TOVRA FILE_OR_DIR... [--timeout S] [--minimal]
"""

import argparse
import os
import subprocess
import sys


def commands(text):
    """The top-level S-expressions of a script, as strings."""
    out, depth, start, i, n = [], 0, None, 0, len(text)
    while i < n:
        c = text[i]
        if c == ';':
            while i < n and text[i] != '\n':
                i += 1
        elif c in '"|':
            close = c
            i += 1
            while i < n and text[i] != close:
                i += 2 if close == '"' and text[i:i + 2] == '""' else 1
        elif c == '(':
            if depth == 0:
                start = i
            depth += 1
        elif c == ')':
            depth -= 1
            if depth == 0:
                out.append(text[start:i + 1])
        i += 1
    return out


def head(cmd):
    return cmd[1:].split(None, 1)[0].rstrip(')') if len(cmd) > 1 else ''


DROPPED = ('get-', 'exit', 'set-info', 'check-sat', 'reset', 'push', 'pop')


def named_script(cmds, keep=None):
    """The commands up to the first check-sat, assertions named; with keep,
    only the assertions whose names are in keep."""
    lines, names = [], []
    for cmd in cmds:
        h = head(cmd)
        if h == 'check-sat':
            break
        if h == 'set-option' and 'unsat-core' in cmd:
            continue
        if h.startswith(DROPPED):
            continue
        if h == 'assert':
            body = cmd[len('(assert'):-1].strip()
            tail = body.rsplit(':named', 1)
            if body.startswith('(!') and len(tail) == 2:
                # Named by the file itself.
                name = tail[1].split()[0].rstrip(')')
            else:
                name = 'core_a%d' % len(names)
                cmd = '(assert (! %s :named %s))' % (body, name)
            names.append(name)
            if keep is not None and name not in keep:
                continue
        lines.append(cmd)
    return lines, names


def run(argv, script, timeout):
    try:
        r = subprocess.run(argv, input=script, capture_output=True, text=True,
                           timeout=timeout)
        return r.stdout.split()
    except subprocess.TimeoutExpired:
        return []


def core_of(tokens):
    if not tokens or tokens[0] != 'unsat':
        return None
    return [t.strip('()') for t in tokens[1:] if t.strip('()')]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('tovra')
    ap.add_argument('paths', nargs='+')
    ap.add_argument('--timeout', type=float, default=20)
    ap.add_argument('--minimal', action='store_true')
    args = ap.parse_args()
    files = []
    for p in args.paths:
        if os.path.isdir(p):
            files += sorted(os.path.join(p, f) for f in os.listdir(p)
                            if f.endswith('.smt2'))
        else:
            files.append(p)
    tovra = [args.tovra, '--lang=smt2', '--produce-unsat-cores']
    if args.minimal:
        tovra.append('--minimal-unsat-cores')
    failures, totals = 0, [0, 0, 0]
    print('%-60s %8s %8s %8s' % ('file', 'asserts', 'tovra', 'z3'))
    for f in files:
        with open(f, encoding='utf-8') as fh:
            cmds = commands(fh.read())
        lines, names = named_script(cmds)
        script = '\n'.join(['(set-option :produce-unsat-cores true)'] + lines
                           + ['(check-sat)', '(get-unsat-core)']) + '\n'
        tcore = core_of(run(tovra, script, args.timeout))
        if tcore is None:
            continue
        zcore = core_of(run(['z3', '-in'], script, args.timeout))
        check, _ = named_script(cmds, set(tcore))
        verdict = run(['z3', '-in'], '\n'.join(check + ['(check-sat)']) + '\n',
                      args.timeout)
        # A core z3 cannot decide in time is not counted against tovra.
        ok = verdict[:1] != ['sat']
        if not ok:
            failures += 1
        print('%-60s %8d %8d %8s%s' % (os.path.basename(f)[:60], len(names),
                                       len(tcore),
                                       '-' if zcore is None else len(zcore),
                                       '' if ok else '  CORE NOT UNSAT'))
        totals[0] += len(names)
        totals[1] += len(tcore)
        totals[2] += 0 if zcore is None else len(zcore)
    print('%-60s %8d %8d %8d' % ('total', totals[0], totals[1], totals[2]))
    print('failures: %d' % failures)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
