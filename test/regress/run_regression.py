#!/usr/bin/env python3
"""Runs one SMT-LIB regression file through tovra and compares its output.

The expectations are comment lines in the file itself:
  ; EXPECT: <line>      one expected line of standard output, in order
  ; EXPECT-ERROR        one expected line beginning "(error "
  ; STDOUT-CONTAINS: <text> some line of standard output contains the text;
                        standard output is then not compared line by line
  ; EXPECT-STDERR: <line> one expected line of standard error, in order;
                        when there is none, standard error is not checked
  ; STDERR-CONTAINS: <text> some line of standard error contains the text
  ; COMMAND-LINE: <args> arguments given to tovra before the file; when an
                        argument holds {file} (the file's path), {name} (its
                        name) or {dir} (its directory), the file is not
                        added at the end
tovra runs in the directory of the file.
  ; EXIT: <n>           the expected exit status (default 0)
  ; DISABLED: <reason>  the file is skipped (exit status 77)
"""

import os
import shlex
import subprocess
import sys

SKIP = 77
TIMEOUT_SECONDS = 60
ERROR = object()


class Expectations:
    def __init__(self):
        self.stdout, self.stdout_parts = [], []
        self.stderr, self.stderr_parts = [], []


def read_expectations(path):
    expected, args, exit_code, disabled = Expectations(), [], 0, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("; EXPECT: "):
                expected.stdout.append(line[len("; EXPECT: "):])
            elif line.startswith("; STDOUT-CONTAINS: "):
                expected.stdout_parts.append(line[len("; STDOUT-CONTAINS: "):])
            elif line.startswith("; EXPECT-STDERR: "):
                expected.stderr.append(line[len("; EXPECT-STDERR: "):])
            elif line.startswith("; STDERR-CONTAINS: "):
                expected.stderr_parts.append(line[len("; STDERR-CONTAINS: "):])
            elif line.strip() == "; EXPECT-ERROR":
                expected.stdout.append(ERROR)
            elif line.startswith("; COMMAND-LINE:"):
                args += shlex.split(line[len("; COMMAND-LINE:"):])
            elif line.startswith("; EXIT:"):
                exit_code = int(line[len("; EXIT:"):])
            elif line.startswith("; DISABLED:"):
                disabled = line[len("; DISABLED:"):].strip()
    return expected, args, exit_code, disabled


def matches(expected, actual):
    if len(expected) != len(actual):
        return False
    return all(a.startswith("(error ") if e is ERROR else a == e
               for e, a in zip(expected, actual))


def command(tovra, args, path):
    """The command line, with the file put where the arguments name it."""
    directory = os.path.dirname(os.path.abspath(path))
    fields = {"{file}": path, "{name}": os.path.basename(path),
              "{dir}": directory}
    placed = []
    for a in args:
        for field, value in fields.items():
            a = a.replace(field, value)
        placed.append(a)
    named = any(field in a for a in args for field in fields)
    return [tovra] + placed + ([] if named else [path])


def contains_all(parts, lines):
    return all(any(part in line for line in lines) for part in parts)


def stdout_ok(expected, lines):
    if expected.stdout_parts:
        return contains_all(expected.stdout_parts, lines)
    return matches(expected.stdout, lines)


def stderr_ok(expected, lines):
    if expected.stderr and expected.stderr != lines:
        return False
    return contains_all(expected.stderr_parts, lines)


def show(lines):
    return "\n".join("  " + ("<any (error ...) line>" if x is ERROR else x)
                     for x in lines)


def main():
    if len(sys.argv) != 3:
        sys.stderr.write("usage: run_regression.py TOVRA FILE.smt2\n")
        return 2
    tovra, path = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    expected, args, exit_code, disabled = read_expectations(path)
    if disabled is not None:
        print("skipped: %s" % disabled)
        return SKIP
    cmd = command(tovra, args, path)
    try:
        proc = subprocess.run(cmd, capture_output=True, text=True,
                              timeout=TIMEOUT_SECONDS,
                              cwd=os.path.dirname(os.path.abspath(path)))
    except subprocess.TimeoutExpired:
        print("timeout after %d seconds" % TIMEOUT_SECONDS)
        return 1
    actual = proc.stdout.splitlines()
    ok = (stdout_ok(expected, actual) and proc.returncode == exit_code
          and stderr_ok(expected, proc.stderr.splitlines()))
    if not ok:
        print("command: %s" % " ".join(shlex.quote(x) for x in cmd))
        print("expected (exit %d):\n%s" % (exit_code, show(expected.stdout)))
        if expected.stdout_parts:
            print("containing:\n%s" % show(expected.stdout_parts))
        print("actual (exit %d):\n%s" % (proc.returncode, show(actual)))
        if expected.stderr or expected.stderr_parts:
            print("expected standard error:\n%s\ncontaining:\n%s"
                  % (show(expected.stderr), show(expected.stderr_parts)))
        if proc.stderr:
            print("standard error:\n%s" % proc.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
