#!/usr/bin/env python3
"""Lists include cycles between the folders of src/.

A folder is the first two levels under src/ (engine/di, framework/ui, modules/controller); files directly in
src/<library>/ belong to the folder "<library>". Folder A depends on folder B when a file of A includes a header
of B. Each group of folders that depend on each other in a circle is printed with one circle through it and the
include lines behind every step. Exit code: 0 without cycles, 1 with (CI runs it), 2 on bad arguments.

Usage: tools/include_cycles.py [--count] [source root, default: src/ beside this script's folder]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    parts = path.split("/")[:-1]  # the directories only
    return "/".join(parts[:2]) if parts else "."


def read_edges(root):
    edges = {}  # folder -> {folder: [(file, included header)]}
    for top, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(top, name)
            rel = os.path.relpath(full, root).replace(os.sep, "/")
            source = folder_of(rel)
            with open(full, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for header in INCLUDE.findall(text):
                if not os.path.isfile(os.path.join(root, header)):
                    continue  # a system or test header
                target = folder_of(header)
                if target != source:
                    edges.setdefault(source, {}).setdefault(target, []).append((rel, header))
    return edges


def strongly_connected(edges):
    """Tarjan's algorithm, iterative; returns the groups of more than one folder, each sorted."""
    nodes = sorted(set(edges) | {t for targets in edges.values() for t in targets})
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = 0
    for start in nodes:
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, {}))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, {})))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))
    return sorted(groups)


def circle_through(group, edges):
    """A shortest circle that starts and ends at the group's first folder, inside the group."""
    members = set(group)
    start = group[0]
    previous = {start: None}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for target in sorted(edges.get(node, {})):
            if target not in members:
                continue
            if target == start:
                path = [node]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path)) + [start]
            if target not in previous:
                previous[target] = node
                queue.append(target)
    return [start]


def main(argv):
    args = [a for a in argv if a != "--count"]
    if len(args) > 1 or any(a.startswith("-") for a in args):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    if not os.path.isdir(root):
        print(f"include_cycles: '{root}' is not a folder", file=sys.stderr)
        return 2
    edges = read_edges(root)
    groups = strongly_connected(edges)
    if "--count" in argv:
        print(len(groups))
        return 1 if groups else 0
    for group in groups:
        print("Folders that include each other: " + ", ".join(group))
        circle = circle_through(group, edges)
        for source, target in zip(circle, circle[1:]):
            file, header = edges[source][target][0]
            more = len(edges[source][target]) - 1
            print(f"  {source} -> {target}: {file} includes {header}" + (f" (and {more} more)" if more else ""))
    print(f"{len(groups)} include cycle(s) between folders.")
    return 1 if groups else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
