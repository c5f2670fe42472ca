#!/usr/bin/env python3
"""Measures the include graph of src/: how far its folders are from layers.

A folder is one directory of src/ (src/theory and src/theory/uf are two
folders). Every `#include "..."` between two files of src/ in different
folders is an edge from the including folder to the included one, weighted
by the number of such includes. Generated headers and the public headers of
include/ are left out: they belong to no folder of src/.

An upward include is a cross-folder include that points up in a layering of
the folders. Which layering? The best one found: the folders are ordered so
that as few includes as possible point upward (a minimum feedback arc set of
the weighted folder graph). Folders on no cycle add nothing. Inside each
cycle-bound group of folders (strongly connected component) the order is
exact for up to 16 folders (dynamic programming over subsets); a larger
group is ordered by sifting: each folder in turn moves to the place where
the fewest includes point upward, until no move helps. Sifting is
deterministic, so two trees are measured alike; its figure is an upper
bound of the minimum.

Also printed: the floors of the file graph (a file that includes no other
file of src/ is on floor 1, any other file one floor above the highest file
it includes) and how many floors each folder spans.

Usage: scripts/include_graph.py [--folders] [--edges] [ROOT]
"""

import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
MAX_EXACT = 16


def read_graph(root):
    src = os.path.join(root, "src")
    files = {}
    for dirpath, _, names in os.walk(src):
        for name in names:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(dirpath, name)
                files[os.path.relpath(path, src)] = path
    edges = {}
    for rel, path in files.items():
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        here = os.path.dirname(rel)
        targets = []
        for inc in INCLUDE.findall(text):
            for cand in (inc, os.path.normpath(os.path.join(here, inc))):
                if cand in files and cand != rel:
                    targets.append(cand)
                    break
        edges[rel] = targets
    return edges


def floors(edges):
    floor = {}
    for start in edges:
        if start in floor:
            continue
        stack = [(start, iter(edges[start]))]
        on_path = {start}
        while stack:
            node, it = stack[-1]
            nxt = next(it, None)
            if nxt is None:
                stack.pop()
                on_path.discard(node)
                floor[node] = 1 + max((floor[t] for t in edges[node]), default=0)
            elif nxt not in floor:
                if nxt in on_path:
                    sys.exit("include cycle through " + nxt)
                on_path.add(nxt)
                stack.append((nxt, iter(edges[nxt])))
    return floor


def folder_graph(edges):
    weight = defaultdict(int)
    for a, targets in edges.items():
        for b in targets:
            fa, fb = os.path.dirname(a), os.path.dirname(b)
            if fa != fb:
                weight[(fa, fb)] += 1
    return weight


def components(nodes, weight):
    succ = defaultdict(list)
    for (a, b) in weight:
        succ[a].append(b)
    index, low, comp, stack, on = {}, {}, [], [], set()
    counter = [0]
    for root in sorted(nodes):
        if root in index:
            continue
        work = [(root, iter(succ[root]))]
        index[root] = low[root] = counter[0]
        counter[0] += 1
        stack.append(root)
        on.add(root)
        while work:
            v, it = work[-1]
            w = next(it, None)
            if w is None:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[v])
                if low[v] == index[v]:
                    group = []
                    while True:
                        x = stack.pop()
                        on.discard(x)
                        group.append(x)
                        if x == v:
                            break
                    comp.append(sorted(group))
            elif w not in index:
                index[w] = low[w] = counter[0]
                counter[0] += 1
                stack.append(w)
                on.add(w)
                work.append((w, iter(succ[w])))
            elif w in on:
                low[v] = min(low[v], index[w])
    return comp


def best_layering(group, weight):
    """Returns (upward weight, bottom-to-top order) of one component."""
    n = len(group)
    if n == 1:
        return 0, group
    if n > MAX_EXACT:
        return sifted_layering(group, weight)
    # into[v]: bit mask weights of includes from each folder into v.
    into = [[0] * n for _ in range(n)]
    for i, a in enumerate(group):
        for j, b in enumerate(group):
            into[j][i] = weight.get((a, b), 0)
    full = (1 << n) - 1
    best = [None] * (1 << n)
    last = [0] * (1 << n)
    best[0] = 0
    for mask in range(1 << n):
        if best[mask] is None:
            continue
        for v in range(n):
            if mask >> v & 1:
                continue
            # Placing v above every folder of mask: includes from mask into
            # v point upward.
            cost = best[mask]
            m, i = mask, 0
            while m:
                if m & 1:
                    cost += into[v][i]
                m >>= 1
                i += 1
            nxt = mask | 1 << v
            if best[nxt] is None or cost < best[nxt]:
                best[nxt] = cost
                last[nxt] = v
    order, mask = [], full
    while mask:
        v = last[mask]
        order.append(group[v])
        mask &= ~(1 << v)
    return best[full], list(reversed(order))


def upward_cost(order, weight):
    pos = {f: i for i, f in enumerate(order)}
    return sum(w for (a, b), w in weight.items()
               if a in pos and b in pos and pos[a] < pos[b])


def sift(order, weight):
    cost = upward_cost(order, weight)
    improved = True
    while improved:
        improved = False
        for f in sorted(order):
            rest = [x for x in order if x != f]
            best = (cost, order)
            for i in range(len(rest) + 1):
                cand = rest[:i] + [f] + rest[i:]
                c = upward_cost(cand, weight)
                if c < best[0]:
                    best = (c, cand)
            if best[0] < cost:
                cost, order = best
                improved = True
    return cost, order


def sifted_layering(group, weight):
    # Sifting from three starting orders (fewest includes out of the folder
    # first, most includes into it first, by name); the best result wins.
    out, into = defaultdict(int), defaultdict(int)
    members = set(group)
    for (a, b), w in weight.items():
        if a in members and b in members:
            out[a] += w
            into[b] += w
    starts = [sorted(group, key=lambda f: (out[f], f)),
              sorted(group, key=lambda f: (-into[f], f)),
              sorted(group)]
    return min(sift(start, weight) for start in starts)


def main(argv):
    show_folders = "--folders" in argv
    show_edges = "--edges" in argv
    args = [a for a in argv if not a.startswith("--")]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..")
    edges = read_graph(root)
    floor = floors(edges)
    weight = folder_graph(edges)
    nodes = {os.path.dirname(f) for f in edges}
    upward, rank = 0, {}
    cyclic = []
    for group in components(nodes, weight):
        cost, order = best_layering(group, weight)
        upward += cost
        for i, f in enumerate(order):
            rank[f] = i
        if len(group) > 1:
            cyclic.append((cost, order))
    print("files: %d" % len(edges))
    print("floors of the file graph: %d" % max(floor.values()))
    print("cross-folder includes: %d" % sum(weight.values()))
    print("upward includes: %d" % upward)
    for cost, order in cyclic:
        print("  folder cycle (%d upward, bottom first): %s" % (cost, " < ".join(order)))
        if show_edges:
            for (a, b), w in sorted(weight.items()):
                if a in rank and b in rank and a in order and b in order \
                        and rank[a] < rank[b]:
                    names = [x for x in edges if os.path.dirname(x) == a
                             and any(os.path.dirname(t) == b for t in edges[x])]
                    print("    %s -> %s: %d (%s)" % (a, b, w, ", ".join(sorted(names))))
    if show_folders:
        spans = defaultdict(list)
        for f, fl in floor.items():
            spans[os.path.dirname(f)].append(fl)
        for folder in sorted(spans):
            fl = spans[folder]
            print("  %-32s %4d files, floors %d-%d" % (folder, len(fl), min(fl), max(fl)))


if __name__ == "__main__":
    main(sys.argv[1:])
