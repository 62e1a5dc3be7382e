#!/usr/bin/env python3
"""Lists include cycles between the folders of src/, and every include of a layer above the including one.

A folder is the first two levels under src/ (engine/di, framework/ui, modules/controller); files directly in
src/<library>/ belong to the folder "<library>". Folder A depends on folder B when a file of A includes a header
of B. Each group of folders that depend on each other in a circle is printed with one circle through it and the
include lines behind every step.

The top folders of src/ are layers, in the order of LAYERS below (from the ground up); a top folder includes only
top folders of lower layers, so the folder graph runs one way. Every top folder that includes one of its own or a
higher layer is printed with the include lines behind it, and so is a top folder that LAYERS does not name. The
engine's own folders are layered the same way, in the order of ENGINE_LAYERS.
Exit code: 0 without cycles and upward includes, 1 with either (CI runs it), 2 on bad arguments.

Usage: tools/include_cycles.py [--count] [source root, default: src/ beside this script's folder]
(--count prints the number of cycles and the number of upward includes, between top folders and between the
engine's folders, on one line.)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

# The layers of src/, from the ground up: the one place that writes the order (src/CMakeLists.txt declares the
# libraries in it, README.md's "Layout" describes it). The folders of one layer include each other not: the
# roof (game: installers, panel table, type registration) and the test scenes (stands) sit side by side on top,
# and nothing in src/ includes them.
LAYERS = [
    ("engine",),      # the engine layer: its own libraries, one a sub-folder
    ("techart",),     # the tech-art toolkit
    ("framework",),   # the game's framework: commands, panels, loading, installers, platform
    ("modules",),     # player data, rewards, module loading
    ("publisher",),   # ads, publisher analytics, host flags
    ("gameconfig",),  # the ground floor: tuning, config assets, signal ids
    ("gamecore",),    # the game flow and the result screens
    ("meta",),        # the shop's item model, shop, wheel, gifts: logic and data
    ("fighters",),    # the fighters, with the pose editor
    ("levels",),      # level kinds, game cameras, lighting
    ("event",),       # the game event and its zones: logic and data
    ("screens",),     # the game's panels and widgets
    ("game", "stands"),  # the roof, and beside it the test scenes
]

# The engine's folders, from the ground up (files directly in src/engine are its start-up glue, "engine"). The
# catalogue (assets) sits below the kinds of content it catalogues, which register themselves with it; the
# renderer below input, which reaches cameras through scene/CameraProjection.h.
ENGINE_LAYERS = [
    ("engine/core",),
    ("engine/time",),
    ("engine/reactive", "engine/scene"),
    ("engine/tween", "engine/data"),
    ("engine/di",),
    ("engine/assets",),
    ("engine/ui", "engine/physics"),
    ("engine/render",),
    ("engine/anim", "engine/input"),
    ("engine/cameras", "engine/platform"),
    ("engine/backend",),
    ("engine/script",),
    ("engine",),
    ("engine/testing",),
]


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


def top_of(folder):
    return folder.split("/")[0]


def upward_includes(edges):
    """[(source top folder, target top folder, [(file, included header)])] for every include of a top folder of
    the same or a higher layer, and of or by a top folder that LAYERS does not name."""
    rank = {folder: i for i, layer in enumerate(LAYERS) for folder in layer}
    engine_rank = {folder: i for i, layer in enumerate(ENGINE_LAYERS) for folder in layer}
    found = {}
    for source, targets in edges.items():
        for target, lines in targets.items():
            top_source, top_target = top_of(source), top_of(target)
            if top_source == top_target == "engine":
                if source in engine_rank and target in engine_rank and engine_rank[target] < engine_rank[source]:
                    continue
                found.setdefault((source, target), []).extend(lines)
                continue
            if top_source == top_target or top_source == ".":
                continue
            if top_source in rank and top_target in rank and rank[top_target] < rank[top_source]:
                continue
            found.setdefault((top_source, top_target), []).extend(lines)
    return [(s, t, sorted(found[(s, t)])) for s, t in sorted(found)]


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
    upward = upward_includes(edges)
    if "--count" in argv:
        print(len(groups), len(upward))
        return 1 if groups or upward else 0
    for group in groups:
        print("Folders that include each other: " + ", ".join(group))
        circle = circle_through(group, edges)
        for source, target in zip(circle, circle[1:]):
            file, header = edges[source][target][0]
            more = len(edges[source][target]) - 1
            print(f"  {source} -> {target}: {file} includes {header}" + (f" (and {more} more)" if more else ""))
    print(f"{len(groups)} include cycle(s) between folders.")
    rank = {folder: i for i, layer in enumerate(LAYERS) for folder in layer}
    rank.update({folder: i for i, layer in enumerate(ENGINE_LAYERS) for folder in layer})
    for source, target, lines in upward:
        file, header = lines[0]
        more = len(lines) - 1
        unknown = [f for f in (source, target) if f not in rank]
        why = f" ({', '.join(unknown)} not in the folder order)" if unknown else ""
        print(f"Includes a folder above it: {source} -> {target}{why}: {file} includes {header}"
              + (f" (and {more} more)" if more else ""))
    order = " -> ".join(" | ".join(layer) for layer in LAYERS)
    engine_order = " -> ".join(" | ".join(f.removeprefix("engine/") for f in layer) for layer in ENGINE_LAYERS)
    print(f"{len(upward)} upward include(s) between top folders and between the engine's folders (order, from the "
          f"ground up: {order}; in the engine: {engine_order}).")
    return 1 if groups or upward else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
