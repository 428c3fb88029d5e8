#!/usr/bin/env python3
"""Copy some families of a mined table, for entering it batch by batch.

    pick.py MINED.db OUT.db --families CC,EC [--leave-out NAME,NAME ...]
            [--min-played N] [--min-shape S] [--distinct]

Writes MINED.db's header, a line saying which families were taken and
which entries were left out (with --leave-out), then every entry of the
named families in the mined order.  An entry is everything from its
`pattern` line to the next one.

--min-played and --min-shape take only the entries played at least N
times (the support in the entry's comment) and with `attr shape` at least
S.  --distinct takes an entry only when no entry taken before it (the
mined order puts the larger support first) matches its example at its
move: of a shape and its larger variants only the first stays, so the
values of two entries never add up at one point (an entry left out with
--leave-out still keeps its variants out).  An entry that matches its own
that two of its symmetries can find with their move on one point is not
taken either (a diagram that is its own mirror image, or one once its
`x`/`o` points hold stones, without the symmetry count that finds it once:
selfmatch.py): the matcher would count its value twice there.
"""
import re
import sys

from covered import Example, diagram_cells, matches_at, move_points, orientations, \
    read_entries, split_blocks
from selfmatch import Shape, twice


def family_of(name):
    i = len(name)
    while i > 0 and name[i - 1].isdigit():
        i -= 1
    return name[:i]


def support_of(entry):
    m = re.search(r'played (\d+) times', entry)
    return int(m.group(1)) if m else 0


def shape_of(entry):
    m = re.search(r'^attr shape (-?\d+)', entry, re.M)
    return int(m.group(1)) if m else 0


def symmetry_of(entry):
    m = re.search(r'^symmetry (\d)', entry, re.M)
    return int(m.group(1)) if m else 8


def found_twice(diagram, count):
    """Whether two of the entry's symmetries fit one position with the
    move on one point (a corner, where no count helps, aside)."""
    pairs, corner = twice(Shape(diagram), count)
    return bool(pairs) and not corner


def pick(path, families, leave_out, min_played=0, min_shape=None, distinct=False):
    header, blocks = split_blocks(path)
    header, entries = ''.join(header), [''.join(b) for b in blocks]
    shapes = {name: (diagram, example) for name, diagram, example in read_entries(path)}
    kept, left, taken = [], [], []
    for e in entries:
        name = e.split()[1]
        if family_of(name) not in families or support_of(e) < min_played \
                or (min_shape is not None and shape_of(e) < min_shape):
            continue
        diagram, example = shapes[name]
        if distinct:
            ex = Example(example)
            own = orientations(diagram_cells(diagram))
            pts = move_points(diagram_cells(diagram), ex)
            if any(matches_at(o, ex, r, c) for o in taken for r, c in pts) \
                    or found_twice(diagram, symmetry_of(e)):
                continue
            taken.extend(own)
        (left if name in leave_out else kept).append(e)
    note = '# Entered here: the families %s (%d entries)' % (' '.join(families), len(kept))
    if min_played or min_shape is not None or distinct:
        note += ('; played at least %d times, attr shape at least %s%s'
                 % (min_played, min_shape, ', distinct shapes' if distinct else ''))
    if left:
        note += '; left out: %s (README)' % ' '.join(e.split()[1] for e in left)
    header = header.rstrip('\n') + '\n' + note + '.\n\n'
    return header + ''.join(kept), len(kept), len(left)


def main():
    args = sys.argv[1:]
    families, leave_out = [], set()
    min_played, min_shape, distinct = 0, None, False
    pos = []
    i = 0
    while i < len(args):
        if args[i] == '--distinct':
            distinct = True
            i += 1
        elif args[i] == '--min-played' and i + 1 < len(args):
            min_played = int(args[i + 1])
            i += 2
        elif args[i] == '--min-shape' and i + 1 < len(args):
            min_shape = int(args[i + 1])
            i += 2
        elif args[i] == '--families' and i + 1 < len(args):
            families = [f for f in args[i + 1].split(',') if f]
            i += 2
        elif args[i] == '--leave-out' and i + 1 < len(args):
            leave_out = {n for n in args[i + 1].split(',') if n}
            i += 2
        else:
            pos.append(args[i])
            i += 1
    if len(pos) != 2 or not families:
        sys.exit('usage: pick.py MINED.db OUT.db --families CC,EC [--leave-out NAME,...]'
                 ' [--min-played N] [--min-shape S] [--distinct]')
    out, n, left = pick(pos[0], families, leave_out, min_played, min_shape, distinct)
    open(pos[1], 'w').write(out)
    print('%d entries written, %d left out' % (n, left))


if __name__ == '__main__':
    main()
