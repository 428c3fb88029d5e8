#!/usr/bin/env python3
"""The shape value an engine already gives each mined entry's move.

    example_shape.py MINED.db ENGINE [--level N] [--size N]

For every entry of MINED.db the script sets up the entry's own example on
an empty board (the example's edges on the board's edges, a window without
edges in the middle), O to move as Black, finds the move as covered.py
does, lets ENGINE (a GTP program with `reg_genmove` and `move_reasons`)
generate a move for Black, and prints the entry's name with the shape part
`move_reasons` gives the move point: "+MAX(COUNT) -MAX(COUNT)", or "none"
when the point has no move reason at all.  Run with an engine built
without MINED.db: a positive count there means a hand-written entry
already puts a shape value on the move, and the mined entry would add a
step to it (the valuation takes the largest value plus a step for each
further match).
"""
import re
import subprocess
import sys

from covered import Example, diagram_cells, move_points, read_entries

LETTERS = 'ABCDEFGHJKLMNOPQRST'


def placement(ex, size):
    """Row and column of the example's top left point on the board."""
    if ex.top:
        r0 = 0
    elif ex.bottom:
        r0 = size - ex.h
    else:
        r0 = (size - ex.h) // 2
    if ex.left:
        c0 = 0
    elif ex.right:
        c0 = size - ex.w
    else:
        c0 = (size - ex.w) // 2
    return r0, c0


def vertex(r, c, size):
    return '%s%d' % (LETTERS[c], size - r)


def commands(ex, move, size, level):
    r0, c0 = placement(ex, size)
    cmds = ['boardsize %d' % size, 'clear_board', 'level %d' % level]
    for r, row in enumerate(ex.grid):
        for c, ch in enumerate(row):
            if ch in 'OX':
                colour = 'black' if ch == 'O' else 'white'
                cmds.append('play %s %s' % (colour, vertex(r0 + r, c0 + c, size)))
    cmds += ['reg_genmove black', 'move_reasons']
    return cmds, vertex(r0 + move[0], c0 + move[1], size)


def shape_at(engine, cmds, point):
    out = subprocess.run([engine], input='\n'.join(cmds) + '\nquit\n',
                         capture_output=True, text=True, check=True).stdout
    m = re.search(r'^%s: value .* shape (\+[\d.]+\(\d+\)) (-[\d.]+\(\d+\))' % point,
                  out, re.M)
    return '%s %s' % m.groups() if m else 'none'


def main():
    args = sys.argv[1:]
    opts = {'--level': 5, '--size': 19}
    for key in list(opts):
        if key in args:
            k = args.index(key)
            opts[key] = int(args[k + 1])
            del args[k:k + 2]
    if len(args) != 2:
        sys.exit(__doc__)
    mined, engine = args
    for name, diagram, example in read_entries(mined):
        ex = Example(example)
        pts = sorted(move_points(diagram_cells(diagram), ex))
        if len(pts) != 1:
            print(name, 'move-not-found' if not pts else 'several-moves')
            continue
        cmds, point = commands(ex, pts[0], opts['--size'], opts['--level'])
        print(name, point, shape_at(engine, cmds, point), flush=True)


if __name__ == '__main__':
    main()
