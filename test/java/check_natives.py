#!/usr/bin/env python3
"""Compares the natives that libtovrajni exports with those that the Java
classes declare.

Usage: check_natives.py HEADER_DIR LIBRARY

HEADER_DIR holds the C headers that javac -h wrote from the Java sources.
Each declared native must be exported under the name the virtual machine
binds: the short name, or the long name with the mangled argument
descriptor. No other Java_pexal_ symbol may be exported.
"""

import glob
import os
import re
import subprocess
import sys

# ---- EXPECTED MISSING --------------------------------------------------
# Natives that are declared but not yet built (none now). Remove each name
# as its native is exported; the check fails for a listed name that is
# exported.
EXPECTED_MISSING = """
""".split()
# ------------------------------------------------------------------------

DECL = re.compile(r"\*\s+Class:\s+(\S+)\s*\n\s*\*\s+Method:\s+(\S+)\s*\n"
                  r"\s*\*\s+Signature:\s+\(([^)]*)\)\S*\s*\n\s*\*/\s*\n"
                  r"JNIEXPORT\s+\S+\s+JNICALL\s+(\S+)")


def mangle(text):
    out = []
    for ch in text:
        if ch == "_":
            out.append("_1")
        elif ch == ";":
            out.append("_2")
        elif ch == "[":
            out.append("_3")
        elif ch == "/":
            out.append("_")
        elif ch.isalnum():
            out.append(ch)
        else:
            out.append("_0%04x" % ord(ch))
    return "".join(out)


def declared(header_dir):
    natives = []
    for path in sorted(glob.glob(os.path.join(header_dir, "pexal_*.h"))):
        with open(path) as f:
            for cls, method, args, name in DECL.findall(f.read()):
                short = "Java_%s_%s" % (cls, mangle(method))
                natives.append((name, {short, short + "__" + mangle(args)}))
    return natives


def exported(library):
    out = subprocess.run(["nm", "-D", "--defined-only", library],
                         check=True, capture_output=True, text=True).stdout
    return {line.split()[-1] for line in out.splitlines()
            if line.split() and line.split()[-1].startswith("Java_pexal_")}


def main():
    natives = declared(sys.argv[1])
    symbols = exported(sys.argv[2])
    expected_missing = set(EXPECTED_MISSING)
    errors = []
    bound = set()
    for name, names in natives:
        found = names & symbols
        bound |= found
        if found and name in expected_missing:
            errors.append("exported but listed as missing: " + name)
        elif not found and name not in expected_missing:
            errors.append("declared but not exported: " + name)
    for s in sorted(symbols - bound):
        errors.append("exported but not declared: " + s)
    if not natives:
        errors.append("no native declarations found in " + sys.argv[1])
    for e in errors:
        print(e)
    print("%d natives declared, %d exported, %d expected missing"
          % (len(natives), len(symbols), len(expected_missing)))
    print("%d passed, %d failed" % (len(natives) - len(errors), len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
