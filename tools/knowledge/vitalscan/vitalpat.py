#!/usr/bin/env python3
"""Draft a vital-point pattern for shapes of the scan the owl misses.

    tools/knowledge/vitalscan/vitalpat.py NAME...

NAME is a problem name of vitalscan.py (vs_corner_..., vs_edge_...).  The
shape is solved again by lifesolve in its own orientation (edge at the
top, corner at the top left); the draft pattern puts the solver's killing
move at '*' (its K-th, from 0, when it has several), the dragon's stones on the points next to the space at X,
the wall beside a marginal point and stones inside at O and leaves the
diagonal corners of the ring open.  It also prints the 9x9 rows of a test
case that fires and of its near miss (the wall stone beside the margin
replaced by the dragon's own stone).
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vitalscan as vs  # noqa: E402

LETTERS = "ABCDEFGHJKLMNOPQRST"


def parse(name):
    m = re.match(r"vs_(corner2?|edge2?)_(\d+)_((?:\d\d_?)+?)((?:_o(?:\d\d)+)?)((?:_lib2?)?)((?:_m\d\d)?)$", name)
    if not m:
        raise SystemExit("not a scan name: " + name)
    kind = m.group(1)
    cells = re.findall(r"\d\d", m.group(3))
    shape = frozenset((int(c[0]), int(c[1])) for c in cells)
    stones = set((int(c[0]), int(c[1])) for c in re.findall(r"\d\d", m.group(4)))
    lib = 2 if m.group(5) == "_lib2" else 1 if m.group(5) else 0
    gap = None
    if m.group(6):
        g = m.group(6)[2:]
        gap = (int(g[0]), int(g[1]))
    size = 9 if kind.startswith("corner") else 13
    return kind, shape, stones, lib, gap, size


def solve(name, kind, shape, stones, lib, gap, size):
    liberty = (vs.outside_liberties(shape, size)[:2] if lib == 2 else
               vs.outside_liberty(shape, size) if lib else None)
    lines = vs.draw(shape, size, stones, liberty, gap)
    d = tempfile.mkdtemp()
    with open(os.path.join(d, "p.txt"), "w") as f:
        f.write("problem %s\nnote Scanned.\n" % name)
        if size != 9:
            f.write("size %d\n" % size)
        f.write("orient 0 0\ndiagram\n" + "\n".join(lines) + "\n")
    os.makedirs(os.path.join(d, "fx"))
    subprocess.run([os.path.join(vs.BUILD, "tools/knowledge/lifesolve/lifesolve"),
                    os.path.join(d, "p.txt"), os.path.join(d, "fx"),
                    os.path.join(d, "s.txt")], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    txt = open(os.path.join(d, "fx", name + ".sgf")).read()
    at = re.search(r"owl_attack: (\d)([^\n\]]*)", txt)
    de = re.search(r"owl_defend: (\d)([^\n\]]*)", txt)
    moves = []
    for mv in at.group(2).split():
        c = LETTERS.index(mv[0])
        r = size - int(mv[1:])
        moves.append((r, c))
    return at.group(0), de.group(0), moves


def draft(name, pick=None):
    kind, shape, stones, lib, gap, size = parse(name)
    attack, defend, kills = solve(name, kind, shape, stones, lib, gap, size)
    if pick is not None:
        kills = [kills[pick]] + kills[:pick] + kills[pick + 1:]
    rg = vs.ring(shape, size) - ({gap} if gap else set())

    def orth(p):
        r, c = p
        return any(q in shape for q in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)))
    cells = shape | rg | ({gap} if gap else set())
    r1 = max(r for r, _ in cells)
    c0 = min(c for _, c in cells)
    c1 = max(c for _, c in cells)
    rows = []
    for r in range(0, r1 + 1):
        row = ""
        for c in range(c0, c1 + 1):
            p = (r, c)
            if p in shape:
                row += "O" if p in stones else ("*" if p == kills[0] else ".")
            elif p == gap:
                row += "O"
            elif p in rg and orth(p):
                row += "X"
            else:
                row += "?"
        rows.append(row)
    corner = kind.startswith("corner")
    width = c1 - c0 + 1
    top = ("+" if corner else "") + "-" * width
    body = [("|" if corner else "") + row for row in rows]
    anchor = None
    lab = []
    for row in body:
        if anchor is None and "X" in row:
            i = row.index("X")
            row = row[:i] + "z" + row[i + 1:]
            anchor = True
        lab.append(row)
    print("# %s: %s; %s; kills %s" % (name, attack, defend,
          " ".join("%s%d" % (LETTERS[c], size - r) for r, c in kills)))
    print("diagram")
    print("%s  %s" % (top, top))
    for a, b in zip(body, lab):
        print("%s  %s" % (a, b))
    print("example")
    print(top)
    for row in body:
        print(row.replace("?", ".").replace("*", "."))
    # 9x9 rows with the top edge; the edge shapes move to column 1.
    shift = 0 if corner else c0 - 1 if c0 > 0 else 0
    for near in (False, True):
        grid = [["." for _ in range(9)] for _ in range(9)]
        for (r, c) in cells:
            cc = c - shift
            if r >= 9 or cc < 0 or cc >= 9:
                continue
            if (r, c) in shape:
                ch = "O" if (r, c) in stones else ("*" if (r, c) == kills[0] else ".")
            elif (r, c) == gap:
                ch = "X" if near else "O"
            else:
                ch = "X"
            grid[r][cc] = ch
        rowsq = ['"%s"' % "".join(g) for g in grid]
        rowsq = ["E9" if q == '"........."' else q for q in rowsq]
        print("    {&owl_vital_apat_db, \"VA\", {%s}, %s, true},"
              % (", ".join(rowsq), "false" if near else "true"))


if __name__ == "__main__":
    for n in sys.argv[1:]:
        name, _, pick = n.partition(":")
        draft(name, int(pick) if pick else None)
        print()
