#!/usr/bin/env python3
"""Checks the include rules between the source folders; exits 1 when one is broken.

The folders are the subfolders of src/ (platform, shell, course, explorer, activities,
peerreview, missions, scenes, app), lib/textkit (textkit), lib/bankkit (bankkit) and server/
(server). Rules:
  - platform includes only platform and textkit: the engine layer knows nothing above it;
  - explorer never includes course (it reaches the course shell through its narrow interface);
  - activities, peerreview and missions never include one another (they meet in course);
  - textkit includes nothing of the others; bankkit (the question-bank grammars) includes only
    textkit; the server includes only itself, textkit and bankkit;
  - nothing outside src/platform/backend/ includes SDL, OpenGL, EGL, libcurl or emscripten.
Only the product's sources are checked: tests/ and bench/ may drive a backend library directly.

    check_layers.py [ROOT] [--graph]

--graph also prints the include arrows between the folders, with how many includes each has.
"""
import argparse
import collections
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Headers of the backend libraries, by their include path.
BACKEND_HEADERS = [
    (re.compile(r"^SDL2?/|^SDL[._]"), "SDL"),
    (re.compile(r"^(GL|GLES\d*|OpenGL|KHR|glad|epoxy)/|^gl\w*\.h$"), "OpenGL"),
    (re.compile(r"^EGL/"), "EGL"),
    (re.compile(r"^curl/"), "libcurl"),
    (re.compile(r"^emscripten(/|\.h$)"), "emscripten"),
]
BACKEND_DIR = "src/platform/backend/"
PEERS = {"activities", "peerreview", "missions"}
# The libraries under lib/ shared by the app and the server.
LIBS = {"textkit", "bankkit"}


def folder_of(relpath):
    """The folder a source file belongs to, or None outside the checked tree."""
    parts = relpath.split("/")
    if parts[0] == "src" and len(parts) > 2:
        return parts[1]
    if parts[0] == "lib" and len(parts) > 2 and parts[1] in LIBS:
        return parts[1]
    if parts[0] == "server":
        return "server"
    return None


def include_roots(root, folder):
    """Where quoted includes of a file of `folder` resolve, with the folder each root holds."""
    if folder == "server":
        return [(os.path.join(root, "server"), lambda first: "server"),
                (os.path.join(root, "lib"), lambda first: first if first in LIBS else None)]
    roots = [(os.path.join(root, "lib"), lambda first: first if first in LIBS else None)]
    if folder not in LIBS:
        roots.insert(0, (os.path.join(root, "src"), lambda first: first))
    return roots


def target_of(root, path, folder, name):
    """The folder an included header lives in; None for a system or library header."""
    here = os.path.dirname(path)
    if os.path.isfile(os.path.join(here, name)):  # beside the including file
        return folder_of(os.path.relpath(os.path.normpath(os.path.join(here, name)), root).replace(os.sep, "/"))
    for base, folder_for in include_roots(root, folder):
        if os.path.isfile(os.path.join(base, name)):
            return folder_for(name.split("/")[0])
    # A project header that does not resolve from here still names its folder.
    first = name.split("/")[0]
    if first in LIBS:
        return first
    if "/" in name and os.path.isdir(os.path.join(root, "src", first)):
        return first
    if folder == "server" and os.path.isdir(os.path.join(root, "server", first)):
        return "server"
    return None


def broken_rule(folder, target):
    """Why `folder` may not include `target`, or None when it may."""
    if target is None or target == folder:
        return None
    if folder == "platform" and target != "textkit":
        return "the engine layer includes nothing above it"
    if folder == "explorer" and target == "course":
        return "the explorer reaches the course shell only through its interface"
    if folder in PEERS and target in PEERS:
        return "activities, peer review and missions meet only through course/"
    if folder == "textkit":
        return "textkit includes nothing of the app or the server"
    if folder == "bankkit" and target != "textkit":
        return "bankkit includes only textkit"
    if folder == "server" and target not in LIBS:
        return "the server includes only itself, textkit and bankkit"
    if folder != "server" and target == "server":
        return "the app includes nothing of the server"
    return None


def sources(root):
    for top in ("src", "lib", "server"):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(dirpath, name)
                    yield path, os.path.relpath(path, root).replace(os.sep, "/")


def check(root):
    """Returns (problems, arrows): problem lines and include counts between folders."""
    problems = []
    arrows = collections.Counter()
    for path, rel in sources(root):
        folder = folder_of(rel)
        if folder is None:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            name = m.group(2)  # <...> too: a project header is checked however it is written
            if not rel.startswith(BACKEND_DIR):
                for pattern, library in BACKEND_HEADERS:
                    if pattern.search(name):
                        problems.append(f"{rel}:{number}: includes {library} ({name}); "
                                        f"only src/platform/backend/ may")
            target = target_of(root, path, folder, name)
            if target and target != folder:
                arrows[(folder, target)] += 1
            why = broken_rule(folder, target)
            if why:
                problems.append(f"{rel}:{number}: {folder} includes {target}/ ({name}): {why}")
    return problems, arrows


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--graph", action="store_true", help="print the include arrows between folders")
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)
    problems, arrows = check(root)
    if args.graph:
        for (source, target), count in sorted(arrows.items()):
            print(f"{source} -> {target} ({count})")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the layering rules", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
