#!/usr/bin/env python3
"""Prints one line per header of app/: a digest and the header (layer/path).

The digest covers what decides whether the header compiles on its own: its
text, the text of every project header it reaches through its includes, the
header check's own CMake file and the toolchain (the compiler's and Qt's
versions, given as arguments). A header whose digest is in the list of those
that passed need not be compiled again.

Usage: header_digests.py REPO TOOLCHAIN_TEXT
"""
import hashlib
import os
import re
import sys

LAYERS = ["core", "net", "state", "ui"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def main():
    repo = os.path.abspath(sys.argv[1])
    toolchain = sys.argv[2] if len(sys.argv) > 2 else ""
    roots = [os.path.join(repo, "app", layer) for layer in reversed(LAYERS)]
    roots.append(os.path.join(repo, "platform", "include"))
    texts = {}
    includes = {}

    def read(path):
        if path not in texts:
            with open(path, "rb") as f:
                texts[path] = f.read()
            found = []
            for name in INCLUDE.findall(texts[path].decode("utf-8", "replace")):
                for base in [os.path.dirname(path)] + roots:
                    candidate = os.path.normpath(os.path.join(base, name))
                    if os.path.isfile(candidate):
                        found.append(candidate)
                        break
            includes[path] = found
        return texts[path]

    with open(os.path.join(repo, "cmake", "HeaderCheck.cmake"), "rb") as f:
        check_rules = f.read()

    for layer in LAYERS:
        layer_root = os.path.join(repo, "app", layer)
        headers = []
        for folder, _, files in os.walk(layer_root):
            headers += [os.path.join(folder, f) for f in files if f.endswith(".h")]
        for header in sorted(headers):
            seen = set()
            todo = [header]
            while todo:
                path = todo.pop()
                if path in seen:
                    continue
                seen.add(path)
                read(path)
                todo += includes[path]
            digest = hashlib.sha1()
            digest.update(toolchain.encode() + b"\0" + check_rules + b"\0")
            for path in sorted(seen):
                digest.update(os.path.relpath(path, repo).encode() + b"\0" + texts[path] + b"\0")
            print(digest.hexdigest(), layer + "/" + os.path.relpath(header, layer_root))


if __name__ == "__main__":
    main()
