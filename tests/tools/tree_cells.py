#!/usr/bin/env python3
"""Checks the ancestor tree pages of a site against the GEDCOM file, read on its own.

  tree_cells.py pick FILE.ged
      prints the person with the deepest ancestry and the person with the most repeated
      ancestors, as: what ID first middle last repeats generations (ready for --first,
      --middle and --last: each is the first person of the file with that name, so the
      program finds the same one)
  tree_cells.py check FILE.ged SITE_DIR ROOT_ID [ROOT_ID ...] [--ext .htm]
      for each tree (the roots of trees 1, 2, ... in order; "-" skips a tree) walks the
      tree of its root from the file, in Ahnentafel order, and follows it on the
      pages: each cell names the right person, the cells above a cell are that person's
      parents (the parents' family: the first family of the person's FAMC lines with both
      spouses, else with one; without FAMC lines the families listing the person as CHIL),
      an ancestor met again shows its cell with a link to its first place and nothing drawn
      above it, every continuation page belongs to one cell, and no page shows a cell the
      walk does not reach. Exit 1 with the problems listed, 0 when clean.
"""
import html
import os
import re
import sys
import unicodedata
from collections import deque


def decode(data):
    if data.startswith(b"\xef\xbb\xbf"):
        return data[3:].decode("utf-8", "replace")
    if data.startswith(b"\xff\xfe") or data.startswith(b"\xfe\xff"):
        return data.decode("utf-16", "replace")
    head = data[:4000].upper()
    if b"1 CHAR UTF-8" in head or b"1 CHAR UTF8" in head:
        return data.decode("utf-8", "replace")
    if b"1 CHAR ANSEL" in head:
        # Letters with marks are compared by their base letters: drop the marks.
        return bytes(b for b in data if b < 0x80).decode("ascii")
    return data.decode("cp1252", "replace")


def fold(text):
    text = unicodedata.normalize("NFKD", text)
    return "".join(c for c in text if ord(c) < 128).lower().split()


class Gedcom:
    def __init__(self, path):
        with open(path, "rb") as f:
            text = decode(f.read())
        self.order, self.names = [], {}
        self.famc, self.husb, self.wife, self.chil, self.fam_order = {}, {}, {}, {}, []
        record, kind = None, None
        for raw in re.split(r"\r\n|\r|\n", text):
            parts = raw.strip().split(" ", 2)
            if len(parts) < 2:
                continue
            level = parts[0]
            if level == "0":
                record, kind = parts[1], (parts[2].strip() if len(parts) > 2 else "")
                if kind == "INDI":
                    self.order.append(record)
                    self.famc[record] = []
                elif kind == "FAM":
                    self.fam_order.append(record)
                    self.chil[record] = []
                continue
            tag, value = parts[1], (parts[2] if len(parts) > 2 else "")
            if level != "1":
                continue
            if kind == "INDI":
                if tag == "NAME" and record not in self.names:
                    self.names[record] = value
                elif tag == "FAMC" and value not in self.famc[record]:
                    self.famc[record].append(value.strip())
            elif kind == "FAM":
                if tag == "HUSB":
                    self.husb.setdefault(record, value.strip())
                elif tag == "WIFE":
                    self.wife.setdefault(record, value.strip())
                elif tag == "CHIL":
                    self.chil[record].append(value.strip())
        people = set(self.order)
        for fam in self.fam_order:
            for table in (self.husb, self.wife):
                if table.get(fam) not in people:
                    table.pop(fam, None)
        listed = {}
        for fam in self.fam_order:
            for child in self.chil[fam]:
                listed.setdefault(child, [])
                if fam not in listed[child]:
                    listed[child].append(fam)
        self.parents = {}
        for person in self.order:
            claimed = [f for f in self.famc[person] if f in self.chil]
            candidates = claimed or listed.get(person, [])
            both = [f for f in candidates if f in self.husb and f in self.wife]
            either = [f for f in candidates if f in self.husb or f in self.wife]
            fam = (both or either or [None])[0]
            self.parents[person] = (self.husb.get(fam), self.wife.get(fam)) if fam else (None, None)

    def display(self, person):
        return self.names.get(person, "").replace("/", " ")

    def name_parts(self, person):
        value = self.names.get(person, "")
        surname = value.split("/")[1].strip() if value.count("/") >= 2 else ""
        given = value.split("/")[0].split()
        return (given[0] if given else "", given[1] if len(given) > 1 else "", surname)

    def walk(self, root):
        """Ahnentafel order: (person, place number of the child, father?) of every place."""
        seen, repeats, depth = {root}, 0, 0
        queue = deque([(root, 0)])
        while queue:
            person, generation = queue.popleft()
            depth = max(depth, generation)
            for parent in self.parents[person]:
                if parent is None:
                    continue
                if parent in seen:
                    repeats += 1
                    continue
                seen.add(parent)
                queue.append((parent, generation + 1))
        return repeats, depth


def pick(path):
    ged = Gedcom(path)
    first_of = {}
    for person in ged.order:
        first_of.setdefault(tuple(p.lower() for p in ged.name_parts(person)), person)
    best = {"deepest": (-1, None, None), "repeated": (-1, None, None)}
    for person in ged.order:
        parts = ged.name_parts(person)
        if not parts[0] or first_of[tuple(p.lower() for p in parts)] != person:
            continue
        counts = ged.walk(person)
        for what, value in (("deepest", counts[1]), ("repeated", counts[0])):
            if value > best[what][0]:
                best[what] = (value, person, counts)
    for what, (value, person, counts) in best.items():
        if person is not None:
            print(what, person, *ged.name_parts(person), *counts, sep="\t")


CELL = re.compile(r'NAME="ahn(\d+)treeanchor"')
NAME = re.compile(r'<SPAN CLASS="nm">(.*?)</SPAN>', re.S)
BACK = re.compile(r'HREF="((?:tp|t\dp)(\d+)\.html?)#ahn(\d+)aranchor"')
LINK = re.compile(r'HREF="((?:tp|t\dp)(\d+)\.html?)#ahn(\d+)treeanchor"')


def read_pages(site, tree, ext):
    prefix = "tp" if tree == 1 else "t%dp" % tree
    pages = {}
    for name in os.listdir(site):
        m = re.fullmatch(re.escape(prefix) + r"(\d+)" + re.escape(ext), name)
        if not m:
            continue
        with open(os.path.join(site, name), encoding="utf-8") as f:
            text = f.read()
        cells, boxes = {}, {}
        anchors = list(CELL.finditer(text))
        for i, a in enumerate(anchors):
            end = anchors[i + 1].start() if i + 1 < len(anchors) else len(text)
            n = NAME.search(text, a.end(), end)
            box = LINK.match(n.group(1), n.group(1).find("HREF=")) if n else None
            if box:  # a "see page" cell in place of a repeated ancestor's father
                boxes[int(a.group(1))] = (int(box.group(2)), int(box.group(3)))
                continue
            cells[int(a.group(1))] = fold(html.unescape(re.sub("<[^>]*>", "", n.group(1)))) if n else []
        back = BACK.search(text)
        links = {(int(m.group(2)), int(m.group(3))) for m in LINK.finditer(text)}
        pages[int(m.group(1))] = {"cells": cells, "boxes": boxes, "back": back, "links": links}
    return pages


def same_name(shown, expected):
    if shown == expected:
        return True
    # A long name is shortened: every word shown begins a word of the name (a part the
    # program could not read shows as "?").
    return bool(shown) and all(w == "?" or any(e.startswith(w) for e in expected) for w in shown)


def check(ged, path, site, root, tree, ext):
    pages = read_pages(site, tree, ext)
    problems = []
    continuation = {}
    for q, page in pages.items():
        if page["back"]:
            key = (int(page["back"].group(2)), int(page["back"].group(3)))
            if key in continuation:
                problems.append("pages %d and %d both continue cell %s" % (continuation[key], q, key))
            continuation[key] = q
    first = {}
    reached = set()
    queue = deque([(root, 1, 1)])
    while queue:
        person, page, k = queue.popleft()
        reached.add((page, k))
        cells = pages.get(page, {}).get("cells", {})
        shown = cells.get(k)
        if shown is None or not same_name(shown, fold(ged.display(person))):
            problems.append("page %d cell %d shows %r, the file has %s %r"
                            % (page, k, " ".join(shown or []), person, ged.display(person)))
        father, mother = ged.parents[person]
        if person in first:
            where = first[person]
            above = [(page, 2 * k), (page, 2 * k + 1)] if k < 8 else []
            if any(cells_of(pages, p, j) for p, j in above) or (k >= 8 and (page, k) in continuation):
                problems.append("page %d cell %d: %s comes again but its parents are drawn again"
                                % (page, k, person))
            box = pages[page]["boxes"].get(2 * k) if k < 8 else None
            if k < 8 and (father or mother) and box != where:
                problems.append("page %d cell %d: %s comes again without a see-page cell for "
                                "page %d cell %d" % (page, k, person, where[0], where[1]))
            elif (father or mother) and where not in pages[page]["links"]:
                problems.append("page %d cell %d: %s comes again without a link to page %d cell %d"
                                % (page, k, person, where[0], where[1]))
            continue
        first[person] = (page, k)
        if k < 8:
            places = [(page, 2 * k), (page, 2 * k + 1)]
        else:
            q = continuation.get((page, k))
            if q is None:
                if father or mother:
                    problems.append("page %d cell %d: the parents of %s have no page" % (page, k, person))
                continue
            reached.add((q, 1))
            if not same_name(cells_of(pages, q, 1), fold(ged.display(person))):
                problems.append("page %d does not start with %s" % (q, person))
            if (q, 1) not in pages[page]["links"]:
                problems.append("page %d cell %d has no arrow to page %d" % (page, k, q))
            places = [(q, 2), (q, 3)]
        for parent, (p, j) in zip((father, mother), places):
            if parent is not None:
                queue.append((parent, p, j))
            elif cells_of(pages, p, j):
                problems.append("page %d cell %d shows %r where the file has no parent"
                                % (p, j, " ".join(cells_of(pages, p, j))))
    for p, page in pages.items():
        for k, shown in page["cells"].items():
            if shown and (p, k) not in reached:
                problems.append("page %d cell %d (%s) is not reached from the root"
                                % (p, k, " ".join(shown)))
    for problem in problems:
        print(problem)
    print("%s tree %d of %s: %d pages, %d persons, %d places, %d problems"
          % (os.path.basename(path), tree, root, len(pages), len(first), len(reached),
             len(problems)))
    return 1 if problems else 0


def cells_of(pages, page, k):
    return pages.get(page, {}).get("cells", {}).get(k) or []


def main(argv):
    if len(argv) >= 3 and argv[1] == "pick":
        pick(argv[2])
        return 0
    if len(argv) >= 5 and argv[1] == "check":
        roots, ext = argv[4:], ".htm"
        if "--ext" in roots:
            ext = roots[roots.index("--ext") + 1]
            roots = roots[:roots.index("--ext")]
        ged = Gedcom(argv[2])
        failed = 0
        for tree, root in enumerate(roots, start=1):
            if root != "-":
                failed |= check(ged, argv[2], argv[3], root, tree, ext)
        return failed
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
