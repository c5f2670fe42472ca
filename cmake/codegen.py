"""Helpers shared by the table generators run at build time."""

import os
import sys
import tomllib

COUNTS = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                      "table_counts.toml")


def fail(msg):
    """Stops the build with a message naming the generator."""
    sys.stderr.write("%s: %s\n" % (os.path.basename(sys.argv[0]), msg))
    sys.exit(1)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # Keep the timestamp when nothing changed, so dependents do not rebuild.
    if os.path.exists(path):
        with open(path) as f:
            if f.read() == text:
                return
    with open(path, "w") as f:
        f.write(text)


def expected(table):
    """The expected counts of one table of table_counts.toml."""
    with open(COUNTS, "rb") as f:
        return tomllib.load(f)[table]


def expect_count(table, key, found, what):
    """Fails unless found is the count of key in table of table_counts.toml."""
    count = expected(table)[key]
    if found != count:
        fail("expected %d %s, found %d (counts in %s)"
             % (count, what, found, os.path.relpath(COUNTS)))
