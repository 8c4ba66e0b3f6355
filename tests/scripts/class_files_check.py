#!/usr/bin/env python3
"""Fails when the member definitions of one class are spread over several
.cpp files of app/. A class that outgrows its file is split into classes
(a holder, a view, parts), each with its own file, not into files that
share one class.

Usage: class_files_check.py <app folder>
"""
import os
import re
import sys

# A definition at namespace level (our files do not indent namespaces):
# "Class::member(" (or "=" / "{" after it) on a line starting in the first
# column, after nothing but its type; not a comment or preprocessor line.
DEFINITION = re.compile(
    r"((?:[A-Z][A-Za-z0-9_]*(?:<[^<>;()]*>)?::)+)"
    r"(~?[A-Za-z_][A-Za-z0-9_]*|operator\s*[^\s(]+(?:\(\))?)\s*(?:\(|=|\{)")
SKIP = re.compile(r"^(\s|#|//|/\*|\*|\}|return\b|namespace\b|using\b|Q_|static_assert)")


def classes_in(path):
    found = set()
    with open(path, encoding="utf-8") as source:
        for line in source:
            if not line.strip() or SKIP.match(line):
                continue
            match = DEFINITION.search(line)
            # Not a definition but a use: "const QColor kRed = QColor::fromRgba(".
            if not match or re.search(r"[=(]", line[:match.start()]):
                continue
            qualifier = match.group(1)[:-2]
            name = re.sub(r"<[^<>]*>", "", qualifier)
            found.add(name)
    return found


def main():
    app = sys.argv[1]
    files_of = {}
    for root, _, names in os.walk(app):
        for name in names:
            if not name.endswith(".cpp"):
                continue
            path = os.path.join(root, name)
            for cls in classes_in(path):
                files_of.setdefault(cls, set()).add(os.path.relpath(path, app))
    split = {cls: sorted(files) for cls, files in files_of.items() if len(files) > 1}

    for cls in sorted(split):
        print("%s is defined in %d files: %s (make the split a class of its own)"
              % (cls, len(split[cls]), " ".join(split[cls])))
    if split:
        return 1
    print("Class files: every class is defined in one .cpp")
    return 0


if __name__ == "__main__":
    sys.exit(main())
