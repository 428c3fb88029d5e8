#!/usr/bin/env python3
"""Entries that the matcher can find twice with their move on one point.

    selfmatch.py DB [DB ...] [--all] [--corners]

The matcher tries a pattern in each of its symmetries (8: all eight, 4: the
four turns, 2: none and the quarter turn, 5: the symmetries 2 to 5) and
reports every one that fits.  Two orientations of one diagram that both fit
a single board position and put the move on the same point report the
entry twice there, and a consumer that adds the entry's value (the shape
value, a territory or endgame value) counts it twice.  That happens when
the diagram is its own image under a turn or reflection that keeps the
move, and also when it becomes one once its `x`/`o` points are filled in a
certain way: `x` in one orientation and `X` in the other both accept an X
stone.

For every entry the script compares its orientations two by two, point by
point: a point is free in an orientation (`?`, or outside the diagram and
not beyond an edge), or it admits some of empty, O, X and off the board;
the two fit one position when every point admits something in both.
Prints one line per such entry: its name, its symmetry count, the pairs of
symmetries that fit together, and the symmetry count under which the
matcher would find each of its images once (none when no count does: the
images that fit together differ, as with an `x` point beside an X stone,
or the diagram has more symmetry than a count can leave out).  Exit status 1 when it printed any.  With --all
the hand-written entries count too; by default only entries whose name
has four digits or more, the mined numbering, are checked.  An edge entry
whose two orientations fit together only at a corner of the board, where
a second edge meets its own (a first-line shape seen from both sides of
the 2-2 point), is left out unless --corners is given: no choice of
symmetries keeps it there without losing it along the edge.
"""
import re
import sys

# The matcher's eight symmetries, in its numbering: (dr, dc) becomes
# (m[0][0]*dr + m[0][1]*dc, m[1][0]*dr + m[1][1]*dc).
SYMMETRIES = [
    ((1, 0), (0, 1)), ((0, 1), (-1, 0)), ((-1, 0), (0, -1)), ((0, -1), (1, 0)),
    ((0, -1), (-1, 0)), ((-1, 0), (0, 1)), ((0, 1), (1, 0)), ((1, 0), (0, -1)),
]

EMPTY, O, X, OFF = 'e', 'O', 'X', '#'
ANY = frozenset((EMPTY, O, X, OFF))
ADMITS = {
    '.': frozenset((EMPTY,)), '*': frozenset((EMPTY,)), ',': frozenset((EMPTY,)),
    '!': frozenset((EMPTY,)), 'a': frozenset((EMPTY,)),
    'O': frozenset((O,)), 'X': frozenset((X,)),
    'o': frozenset((O, EMPTY)), 'x': frozenset((X, EMPTY)),
    '?': ANY,
}


def symmetries_of(count):
    if count == 5:
        return [2, 3, 4, 5]
    return list(range(count))


def read_entries(path):
    """(name, symmetry count, diagram rows) of every pattern in path."""
    out = []
    cur = None
    mode = None
    for raw in open(path):
        words = raw.split()
        word = words[0] if words else ''
        if word == 'pattern':
            cur = [words[1], 8, []]
            out.append(cur)
            mode = None
        elif cur is None:
            continue
        elif word == 'symmetry' and len(words) > 1:
            cur[1] = int(words[1])
        elif word == 'diagram':
            mode = 'diagram'
        elif mode == 'diagram' and word and all(ch in '.OXox?*|-+,!a' for ch in word):
            cur[2].append(word)
        else:
            mode = None
    return [tuple(e) for e in out]


class Shape:
    """A diagram relative to its move: the points it names with what each
    admits, and the half-planes beyond its edges."""

    def __init__(self, rows):
        top = bool(rows) and all(ch in '-+' for ch in rows[0])
        bottom = len(rows) > 1 and all(ch in '-+' for ch in rows[-1])
        body = rows[(1 if top else 0):(len(rows) - 1 if bottom else len(rows))]
        left = bool(body) and all(r.startswith('|') for r in body)
        right = bool(body) and all(r.endswith('|') for r in body)
        grid = [r[(1 if left else 0):(len(r) - 1 if right else len(r))] for r in body]
        stars = [(r, c) for r, row in enumerate(grid) for c, ch in enumerate(row) if ch == '*']
        if len(stars) != 1:
            raise ValueError('a diagram needs exactly one move')
        sr, sc = stars[0]
        self.points = {}
        for r, row in enumerate(grid):
            for c, ch in enumerate(row):
                self.points[(r - sr, c - sc)] = ADMITS.get(ch, ANY)
        h, w = len(grid), max(len(row) for row in grid)
        # Edges as (normal, k): the points p with normal . p >= k are off the board.
        self.edges = []
        if top:
            self.edges.append(((-1, 0), sr + 1))
        if bottom:
            self.edges.append(((1, 0), h - sr))
        if left:
            self.edges.append(((0, -1), sc + 1))
        if right:
            self.edges.append(((0, 1), w - sc))

    def oriented(self, t):
        m = SYMMETRIES[t]

        def move(p):
            return (m[0][0] * p[0] + m[0][1] * p[1], m[1][0] * p[0] + m[1][1] * p[1])
        points = {move(p): s for p, s in self.points.items()}
        edges = [(move(n), k) for n, k in self.edges]
        return points, edges


def admits(oriented, p):
    points, edges = oriented
    if p in points:
        return points[p]
    if any(n[0] * p[0] + n[1] * p[1] >= k for n, k in edges):
        return frozenset((OFF,))
    return ANY


MIN_BOARD = 7   # the smallest board played on


def fit_together(a, b):
    """Whether one board position fits both orientations.  Two opposite
    edges closer than the smallest board never hold together."""
    edges = a[1] + b[1]
    for n, k in edges:
        for m, j in edges:
            if m == (-n[0], -n[1]) and k + j - 1 < MIN_BOARD:
                return False
    return all(admits(a, p) & admits(b, p) for p in set(a[0]) | set(b[0]))


def needs_corner(shape, a, b):
    """Whether two orientations fit together only where two edges meet
    that the diagram itself does not both have: at a corner of the board."""
    own = {n for n, _ in shape.edges}
    both = {n for n, _ in a[1] + b[1]}
    perpendicular = any(n[0] * m[0] + n[1] * m[1] == 0 for n in both for m in both)
    own_perpendicular = any(n[0] * m[0] + n[1] * m[1] == 0 for n in own for m in own)
    return perpendicular and not own_perpendicular


def same(a, b):
    return a[0] == b[0] and sorted(a[1]) == sorted(b[1])


def exact_count(shape):
    """The symmetry count whose orientations are each of the diagram's
    distinct images once and never two at one position, or None (the
    miner's choice, declared_symmetry in shapemine.cpp)."""
    images = [shape.oriented(t) for t in range(8)]
    for count in (8, 4, 5, 2):
        ts = symmetries_of(count)
        if twice(shape, count)[0]:
            continue
        if all(any(same(img, images[t]) for t in ts) for img in images):
            return count
    return None


def twice(shape, count):
    """The pairs of the count's symmetries that fit one position together,
    and whether every such pair needs a board corner the diagram lacks."""
    ts = symmetries_of(count)
    images = {t: shape.oriented(t) for t in ts}
    pairs = [(s, t) for i, s in enumerate(ts) for t in ts[i + 1:]
             if fit_together(images[s], images[t])]
    corner = bool(pairs) and all(needs_corner(shape, images[s], images[t]) for s, t in pairs)
    return pairs, corner


def check(paths, everything=False, corners=False):
    found = []
    for path in paths:
        for name, count, rows in read_entries(path):
            if not rows or (not everything and not re.search(r'\d{4}$', name)):
                continue
            shape = Shape(rows)
            pairs, corner = twice(shape, count)
            if pairs and (corners or not corner):
                found.append((name, count, pairs, exact_count(shape), corner))
    return found


def main():
    args = sys.argv[1:]
    everything = '--all' in args
    corners = '--corners' in args
    paths = [a for a in args if a not in ('--all', '--corners')]
    if not paths:
        sys.exit('usage: selfmatch.py DB [DB ...] [--all] [--corners]')
    found = check(paths, everything, corners)
    for name, count, pairs, exact, corner in found:
        print('%s symmetry %d: %s; found once with symmetry %s%s'
              % (name, count, ' '.join('%d+%d' % p for p in pairs),
                 exact if exact is not None else 'none', '; at a corner only' if corner else ''))
    sys.exit(1 if found else 0)


if __name__ == '__main__':
    main()
