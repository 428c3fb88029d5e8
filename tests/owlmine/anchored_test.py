#!/usr/bin/env python3
"""owlmine's grouping anchored on the goal: a crosscut on the first line
gives one key in every corner and side orientation; a stone of the
dragon's colour outside the goal is 'x' and keeps the shape apart; a goal
stone two points away is kept in the ring only when none lies nearer."""
import os
import sys

sys.path.insert(0, sys.argv[1])
sys.path.insert(0, os.path.join(sys.argv[1], '..', '..', 'harness', 'gtp'))
from owlmine import anchored  # noqa: E402

# The crosscut at (0, 2) on the top edge: attacker stones at (0, 3) and
# (1, 2), the goal stone (1, 3) between them.
stones = {(0, 3): 'W', (1, 2): 'W', (1, 3): 'B'}


def turned(points, t):
    """points under one of the eight symmetries of the 19x19 board."""
    out = {}
    for (r, c), v in points.items():
        if t & 1:
            r, c = c, r
        if t & 2:
            r = 18 - r
        if t & 4:
            c = 18 - c
        out[(r, c)] = v
    return out


def key(board, move, goal):
    return anchored(board, move, 'B', goal)


base = key(stones, (0, 2), {(1, 3)})
assert base == "#####/#####/?.*O?/?.OX?/?????", base
for t in range(8):
    b = turned(stones, t)
    move = list(turned({(0, 2): 0}, t))[0]
    goal = set(turned({(1, 3): 0}, t))
    got = key(b, move, goal)
    assert got == base, (t, got)

# The same stone outside the goal is a lone stone, not the dragon.
lone = key(stones, (0, 2), set())
assert lone == "#####/#####/?.*O?/?.Ox?/?????", lone

# No goal stone in the 3x3: the nearest goal stones of the ring stay, a
# farther one (a corner of the ring) does not.
far = {(5, 5): 'W', (7, 6): 'B', (7, 8): 'B'}
got = key(far, (5, 6), {(7, 6), (7, 8)})
rows = got.split('/')
assert sum(r.count('X') for r in rows) == 1, got
assert all(r.count('?') for r in rows[1:4]), got
print('anchored: keys as expected')
