#!/usr/bin/env python3
"""Runs one SMT-LIB regression file through tovra and compares its output.

The expectations are comment lines in the file itself:
  ; EXPECT: <line>      one expected line of standard output, in order
  ; EXPECT-ERROR        one expected line beginning "(error "
  ; COMMAND-LINE: <args> arguments given to tovra before the file
  ; EXIT: <n>           the expected exit status (default 0)
  ; DISABLED: <reason>  the file is skipped (exit status 77)
"""

import shlex
import subprocess
import sys

SKIP = 77
TIMEOUT_SECONDS = 60
ERROR = object()


def read_expectations(path):
    expected, args, exit_code, disabled = [], [], 0, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("; EXPECT: "):
                expected.append(line[len("; EXPECT: "):])
            elif line.strip() == "; EXPECT-ERROR":
                expected.append(ERROR)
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


def show(lines):
    return "\n".join("  " + ("<any (error ...) line>" if x is ERROR else x)
                     for x in lines)


def main():
    if len(sys.argv) != 3:
        sys.stderr.write("usage: run_regression.py TOVRA FILE.smt2\n")
        return 2
    tovra, path = sys.argv[1], sys.argv[2]
    expected, args, exit_code, disabled = read_expectations(path)
    if disabled is not None:
        print("skipped: %s" % disabled)
        return SKIP
    try:
        proc = subprocess.run([tovra] + args + [path], capture_output=True,
                              text=True, timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        print("timeout after %d seconds" % TIMEOUT_SECONDS)
        return 1
    actual = proc.stdout.splitlines()
    ok = matches(expected, actual) and proc.returncode == exit_code
    if not ok:
        print("command: %s" % " ".join(shlex.quote(x)
                                       for x in [tovra] + args + [path]))
        print("expected (exit %d):\n%s" % (exit_code, show(expected)))
        print("actual (exit %d):\n%s" % (proc.returncode, show(actual)))
        if proc.stderr:
            print("standard error:\n%s" % proc.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
