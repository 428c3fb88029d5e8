#!/usr/bin/env python3
"""Scan small eye spaces for vital points the owl misses.

Every hole-free shape of 3 to MAX points in the corner and on the edge is
surrounded by a one-stone ring of the defender's stones (the rest of the
board is the attacker's living wall) and written as a lifesolve problem,
with its variants: an attacker stone on one point of the space, one
outside liberty, the wall beside one point of the space (that point is
then marginal) and, with --combos, the marginal point together with a
stone inside or an outside liberty.  lifesolve reads every problem; those whose status
depends on who moves first are put to the owl (fixture_runner at the
given levels), and every question the owl answers wrong is listed with
the solver's moves.

    tools/knowledge/vitalscan/vitalscan.py [--min 3] [--max 6] [--combos] [--pairs]
        [--libs2] [--second] [--levels 10,5] OUTDIR > report

--pairs adds two attacker stones inside (spaces of five points or more),
--libs2 two outside liberties, --second puts every shape one row up from
the edge (the dragon holding the first line under it).

OUTDIR receives problems.txt, the solver's fixtures and report; the
report on standard output lists the shapes the owl gets wrong.
"""
import argparse
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))))
BUILD = os.path.join(ROOT, "build")


def polyominoes(n):
    """All fixed polyominoes of n cells, normalised to min row/col 0."""
    shapes = {frozenset([(0, 0)])}
    for _ in range(n - 1):
        grown = set()
        for s in shapes:
            for (r, c) in s:
                for (dr, dc) in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    p = (r + dr, c + dc)
                    if p in s:
                        continue
                    t = s | {p}
                    mr = min(x for x, _ in t)
                    mc = min(y for _, y in t)
                    grown.add(frozenset((x - mr, y - mc) for x, y in t))
        shapes = grown
    return shapes


def has_hole(s):
    rows = max(r for r, _ in s) + 3
    cols = max(c for _, c in s) + 3
    seen = set()
    stack = [(-1, -1)]
    while stack:
        p = stack.pop()
        if p in seen or p in s:
            continue
        r, c = p
        if r < -1 or c < -1 or r >= rows or c >= cols:
            continue
        seen.add(p)
        stack += [(r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)]
    return any((r, c) not in seen and (r, c) not in s
               for r in range(rows - 2) for c in range(cols - 2))


def ring(s, size):
    out = set()
    for (r, c) in s:
        for dr in (-1, 0, 1):
            for dc in (-1, 0, 1):
                p = (r + dr, c + dc)
                if p not in s and 0 <= p[0] < size and 0 <= p[1] < size:
                    out.add(p)
    return out


def connected(cells):
    cells = set(cells)
    if not cells:
        return False
    start = next(iter(cells))
    seen = {start}
    stack = [start]
    while stack:
        r, c = stack.pop()
        for p in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)):
            if p in cells and p not in seen:
                seen.add(p)
                stack.append(p)
    return len(seen) == len(cells)


def placements(maxn, minn=3, second=False):
    """(kind, shape) with the shape in board coordinates: corner shapes
    touch the top and left edges, edge shapes the top edge only (on 13x13,
    away from the sides).  With second, the same shapes one row up from
    the edge (kinds corner2 and edge2): the dragon's stones then hold the
    first line under the space."""
    out = []
    for kind, shape, size in placements_on_edge(maxn, minn):
        if second:
            out.append((kind + "2", frozenset((r + 1, c) for r, c in shape),
                        size))
        else:
            out.append((kind, shape, size))
    return out


def placements_on_edge(maxn, minn):
    out = []
    for n in range(minn, maxn + 1):
        seen = set()
        for s in polyominoes(n):
            if has_hole(s):
                continue
            # Corner: the shape touches row 0 and column 0; one of a
            # transposed pair.
            t = frozenset((c, r) for r, c in s)
            key = min(sorted(s), sorted(t))
            if ("c", tuple(key)) not in seen:
                seen.add(("c", tuple(key)))
                out.append(("corner", frozenset(key), 9))
            # Edge: row 0 of a 13x13 board, three columns from the side.
            width = max(c for _, c in s)
            m = frozenset((r, width - c) for r, c in s)
            key = min(sorted(s), sorted(m))
            if ("e", tuple(key)) not in seen and width <= 6:
                seen.add(("e", tuple(key)))
                out.append(("edge", frozenset((r, c + 3) for r, c in key), 13))
    return out


def draw(shape, size, stones, liberty, gap=None):
    libs = set(liberty) if isinstance(liberty, list) else (
        {liberty} if liberty else set())
    rg = ring(shape, size) - ({gap} if gap else set())
    cells = shape | rg | libs
    rows = max(r for r, _ in cells) + 1
    cols = max(c for _, c in cells) + 1
    lines = []
    for r in range(rows):
        line = ""
        for c in range(cols):
            p = (r, c)
            if p in shape:
                line += "O" if p in stones else "."
            elif p in rg:
                line += "X"
            elif p in libs:
                line += "."
            else:
                line += "#"
        lines.append(line.rstrip("#") or "#")
    return lines


def outside_liberty(shape, size):
    libs = outside_liberties(shape, size)
    return libs[0] if libs else None


def outside_liberties(shape, size):
    """The wall's points next to the ring, the one farthest from the top
    edge first (the liberty the one-liberty variant opens)."""
    rg = ring(shape, size)
    best = None
    out = []
    for (r, c) in sorted(rg):
        for p in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)):
            if (0 <= p[0] < size and 0 <= p[1] < size and p not in rg
                    and p not in shape):
                if best is None or p[0] > best[0]:
                    best = p
                if p not in out:
                    out.append(p)
    if best is None:
        return []
    # The second liberty: the one farthest from the first, so that the
    # two do not touch, among those that leave the wall one piece.
    wall = set((r, c) for r in range(size) for c in range(size)
               if (r, c) not in rg and (r, c) not in shape)
    rest = sorted((q for q in out if q != best
                   and connected(wall - {best, q})),
                  key=lambda q: -(abs(q[0] - best[0]) + abs(q[1] - best[1])))
    return [best] + rest


def margin_points(shape, size):
    """Ring stones next to the space whose place the wall may take with
    the ring still one string: the space's point beside it becomes
    marginal."""
    rg = ring(shape, size)
    out = []
    for p in sorted(rg):
        r, c = p
        if not any(q in shape for q in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1))):
            continue
        outside = [q for q in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1))
                   if 0 <= q[0] < size and 0 <= q[1] < size
                   and q not in rg and q not in shape]
        if outside and connected(rg - {p}):
            out.append(p)
    return out


def name_of(kind, shape, stones, liberty, gap=None):
    pts = "_".join("%d%d" % (r, c) for r, c in sorted(shape))
    extra = ""
    if stones:
        extra += "_o" + "".join("%d%d" % p for p in sorted(stones))
    if isinstance(liberty, list):
        extra += "_lib%d" % len(liberty)
    elif liberty:
        extra += "_lib"
    if gap:
        extra += "_m%d%d" % gap
    return "vs_%s_%d_%s%s" % (kind, len(shape), pts, extra)


def problems(maxn, combos=False, minn=3, pairs=False, libs2=False,
             second=False):
    for kind, shape, size in placements(maxn, minn, second):
        rg = ring(shape, size)
        if not connected(rg):
            continue
        # The wall must be one piece: no pocket of it shut in by the ring.
        wall = [(r, c) for r in range(size) for c in range(size)
                if (r, c) not in shape and (r, c) not in rg]
        if not connected(wall):
            continue
        variants = [((), None)]
        lib = outside_liberty(shape, size)
        if lib:
            variants.append(((), lib))
        if len(shape) >= 4:
            for p in sorted(shape):
                variants.append(((p,), None))
        libs = outside_liberties(shape, size)
        if libs2 and len(libs) >= 2:
            variants.append(((), libs[:2]))
        if pairs and len(shape) >= 5:
            pts = sorted(shape)
            for i in range(len(pts)):
                for j in range(i + 1, len(pts)):
                    variants.append(((pts[i], pts[j]), None))
        for stones, liberty in variants:
            yield (name_of(kind, shape, stones, liberty), size,
                   draw(shape, size, set(stones), liberty))
        for gap in margin_points(shape, size):
            yield (name_of(kind, shape, (), None, gap), size,
                   draw(shape, size, set(), None, gap))
            if not combos:
                continue
            # The margin with an O stone inside, or with one outside
            # liberty.
            if lib and abs(lib[0] - gap[0]) + abs(lib[1] - gap[1]) > 2:
                yield (name_of(kind, shape, (), lib, gap), size,
                       draw(shape, size, set(), lib, gap))
            if len(shape) >= 5:
                for p in sorted(shape):
                    yield (name_of(kind, shape, (p,), None, gap), size,
                           draw(shape, size, {p}, None, gap))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--max", type=int, default=6)
    ap.add_argument("--levels", default="10")
    ap.add_argument("--combos", action="store_true",
                    help="also the margin with a stone inside or a liberty")
    ap.add_argument("--min", type=int, default=3)
    ap.add_argument("--pairs", action="store_true",
                    help="also two O stones inside the space")
    ap.add_argument("--libs2", action="store_true",
                    help="also two outside liberties")
    ap.add_argument("--second", action="store_true",
                    help="the spaces one row up from the edge instead")
    ap.add_argument("outdir")
    a = ap.parse_args()
    os.makedirs(os.path.join(a.outdir, "fixtures"), exist_ok=True)
    text = []
    count = 0
    for name, size, lines in problems(a.max, a.combos, a.min, a.pairs,
                                      a.libs2, a.second):
        count += 1
        text.append("problem %s\nnote Scanned eye space.\n" % name)
        if size != 9:
            text.append("size %d\n" % size)
        text.append("diagram\n" + "\n".join(lines) + "\n\n")
    pfile = os.path.join(a.outdir, "problems.txt")
    with open(pfile, "w") as f:
        f.write("".join(text))
    fixtures = os.path.join(a.outdir, "fixtures")
    report = os.path.join(a.outdir, "solutions.txt")
    subprocess.run([os.path.join(BUILD, "tools/knowledge/lifesolve/lifesolve"), pfile,
                    fixtures, report], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    # Keep the positions whose status depends on who moves first.
    keep = []
    answers = {}
    for f in sorted(os.listdir(fixtures)):
        txt = open(os.path.join(fixtures, f)).read()
        at = re.search(r"owl_attack: (\d)([^\n\]]*)", txt)
        de = re.search(r"owl_defend: (\d)([^\n\]]*)", txt)
        if at and de and int(at.group(1)) > 0 and int(de.group(1)) > 0:
            keep.append(os.path.join(fixtures, f))
            answers[f] = (at.group(0), de.group(0))
    print("# %d problems, %d whose status depends on the first move"
          % (count, len(keep)))
    for level in a.levels.split(","):
        r = subprocess.run([os.path.join(BUILD, "tests/support/fixture_runner"),
                            "--driver", os.path.join(BUILD, "tools/harness/gtp/mokan-gtp"),
                            "--level", level] + keep,
                           capture_output=True, text=True)
        fails = [l for l in r.stdout.splitlines() + r.stderr.splitlines()
                 if l.startswith("FAIL")]
        print("# level %s: %d wrong answers" % (level, len(fails)))
        for l in fails:
            print(l)


if __name__ == "__main__":
    main()
