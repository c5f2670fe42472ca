#!/usr/bin/env python3
"""Checks the partitions tovra writes under compute-partitions.

For each SMT-LIB file given (or each file of a benchmark folder), runs

    tovra --incremental=false --compute-partitions=N --partition-when=climit FILE

and, when partition lines are written, asks z3 for the file with each line
asserted before its check-sat. The lines must cover the search space: the
file is sat exactly when the file with some line is sat. z3 also answers the
file alone.

    check_partitions.py --tovra build/src/main/tovra [--z3 z3] [--count 4]
        [--timeout 20] [--option=OPT ...] PATH...

PATH is a file or a folder (its *.smt2 files). Prints one row per file and
ends with the number of failures; the exit code is 1 when some file fails.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile


def run(cmd, timeout):
    try:
        proc = subprocess.run(cmd, capture_output=True, text=True,
                              timeout=timeout + 5)
    except subprocess.TimeoutExpired:
        return "", "timeout"
    return proc.stdout, proc.stderr


def answer_of(text):
    # An unknown may come with its explanation, as "unknown (INCOMPLETE)".
    for line in text.splitlines():
        words = line.split()
        if words and words[0] in ("sat", "unsat", "unknown"):
            return words[0]
    return "none"


def partition_lines(out):
    """The lines tovra wrote before its answer, one partition each (error
    messages, of commands the options refuse, are no partitions)."""
    lines = []
    for line in out.splitlines():
        line = line.strip()
        if not line or line.split()[0] in ("sat", "unsat", "unknown"):
            break
        if not line.startswith("(error"):
            lines.append(line)
    return lines


def with_assertion(text, term):
    """The script with (assert TERM) just before its check-sat."""
    match = re.search(r"\(\s*check-sat\s*\)", text)
    if not match:
        return None
    return text[:match.start()] + "(assert " + term + ")\n" + \
        text[match.start():]


def z3_answer(z3, text, timeout, workdir):
    path = os.path.join(workdir, "query.smt2")
    with open(path, "w") as out:
        out.write(text)
    out, err = run([z3, "-T:%d" % int(timeout), path], timeout)
    if "error" in out and answer_of(out) == "none":
        return "error"
    return answer_of(out)


def files_of(paths):
    for path in paths:
        if os.path.isdir(path):
            for name in sorted(os.listdir(path)):
                if name.endswith(".smt2"):
                    yield os.path.join(path, name)
        else:
            yield path


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("--tovra", required=True)
    parser.add_argument("--z3", default="z3")
    parser.add_argument("--count", type=int, default=4,
                        help="the value of compute-partitions")
    parser.add_argument("--timeout", type=float, default=20)
    parser.add_argument("--option", action="append", default=[],
                        help="further tovra option (repeatable)")
    parser.add_argument("paths", nargs="+", metavar="PATH")
    args = parser.parse_args()
    z3 = shutil.which(args.z3)
    if not z3:
        sys.exit("z3 not found")
    workdir = tempfile.mkdtemp(prefix="partitions-")
    failures = 0
    checked = 0
    for path in files_of(args.paths):
        text = open(path).read()
        out, err = run([args.tovra, "--incremental=false",
                        "--compute-partitions=%d" % args.count,
                        "--partition-when=climit"] + args.option + [path],
                       args.timeout)
        name = os.path.basename(path)
        if err == "timeout":
            print("%-60s tovra timed out" % name)
            continue
        answer = answer_of(out)
        lines = partition_lines(out)
        if not lines:
            print("%-60s %-7s no lines" % (name, answer))
            continue
        whole = z3_answer(z3, text, args.timeout, workdir)
        parts = []
        for line in lines:
            query = with_assertion(text, line)
            parts.append(z3_answer(z3, query, args.timeout, workdir)
                         if query else "none")
        some_sat = "sat" in parts
        known = whole in ("sat", "unsat") and \
            all(p in ("sat", "unsat") for p in parts)
        ok = not known or some_sat == (whole == "sat")
        if answer in ("sat", "unsat") and whole in ("sat", "unsat") \
                and answer != whole:
            ok = False
        bad_part = [p for p in parts if p not in ("sat", "unsat", "unknown")]
        if bad_part:
            ok = False
        checked += 1
        if not ok:
            failures += 1
        print("%-60s %-7s z3 %-7s %d lines: %s%s" % (
            name, answer, whole, len(lines), " ".join(parts),
            "" if ok else "  FAIL"), flush=True)
    shutil.rmtree(workdir)
    print("%d files with lines, %d failures" % (checked, failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
