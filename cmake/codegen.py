"""Helpers shared by the table generators run at build time."""

import os
import sys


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
