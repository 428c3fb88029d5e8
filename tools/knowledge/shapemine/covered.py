#!/usr/bin/env python3
"""Which mined entries an existing entry already covers.

    covered.py MINED.db HAND.db [HAND2.db ...] [--write OUT.db]

For every entry of MINED.db the script finds its move in its own example
position (the entry's diagram matched in all eight orientations) and asks
whether a diagram of the other files matches the same example with its move
on that point.  Constraints are not read: a diagram that matches the
position means the hand-written entry already speaks about that shape
there, so the mined entry would be a near-duplicate.  Prints one line per
mined entry: its name, then "covered-by NAME ..." or "new".  With --write,
also writes MINED.db without the covered entries to OUT.db, its header
followed by the list of the entries left out and what covers them.
"""
import sys

OFF = '#'   # a point beyond the board's edge
UNKNOWN = 'U'   # a point outside an example window that is not beyond an edge


def read_entries(path):
    """The (name, diagram rows, example rows) of every pattern in path."""
    entries = []
    name = None
    mode = None
    diagram, example = [], []
    for raw in open(path):
        line = raw.rstrip('\n')
        word = line.split()[0] if line.split() else ''
        if word == 'pattern':
            if name:
                entries.append((name, diagram, example))
            name, mode, diagram, example = line.split()[1], None, [], []
            continue
        if word == 'diagram':
            mode = 'diagram'
            continue
        if word == 'example':
            mode = 'example'
            continue
        if not word or any(ch not in '.OXox?*|-+' for ch in word):
            mode = None
            continue
        if mode == 'diagram':
            diagram.append(word)
        elif mode == 'example':
            example.append(word)
    if name:
        entries.append((name, diagram, example))
    return entries


def is_edge_row(row):
    return all(ch in '-+' for ch in row)


def diagram_cells(rows):
    """The diagram as (row, col, char) with the edges as OFF points."""
    cells = []
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch in '-|+':
                cells.append((r, c, OFF))
            else:
                cells.append((r, c, ch))
    return cells


def orientations(cells):
    """The cells relative to the move point, in the eight orientations."""
    star = [(r, c) for r, c, ch in cells if ch == '*']
    if len(star) != 1:
        return []
    sr, sc = star[0]
    rel = [(r - sr, c - sc, ch) for r, c, ch in cells]
    out = []
    for flip in (False, True):
        for rot in range(4):
            t = []
            for dr, dc, ch in rel:
                if flip:
                    dc = -dc
                for _ in range(rot):
                    dr, dc = dc, -dr
                t.append((dr, dc, ch))
            out.append(t)
    return out


class Example:
    def __init__(self, rows):
        rows = list(rows)
        self.top = bool(rows) and is_edge_row(rows[0])
        self.bottom = bool(rows) and is_edge_row(rows[-1])
        if self.top:
            rows = rows[1:]
        if self.bottom:
            rows = rows[:-1]
        self.left = all(row.startswith('|') for row in rows)
        self.right = all(row.endswith('|') for row in rows)
        self.grid = [row.strip('|') for row in rows]
        self.h = len(self.grid)
        self.w = max((len(row) for row in self.grid), default=0)

    def at(self, r, c):
        if (r < 0 and self.top) or (r >= self.h and self.bottom) \
                or (c < 0 and self.left) or (c >= self.w and self.right):
            return OFF
        if 0 <= r < self.h and 0 <= c < len(self.grid[r]):
            return self.grid[r][c]
        return UNKNOWN


def agrees(pat, board):
    if pat == '?':
        return board != OFF
    if board == UNKNOWN:
        return False
    if pat == OFF:
        return board == OFF
    if pat == '*' or pat == '.':
        return board == '.'
    if pat == 'o':
        return board in '.O'
    if pat == 'x':
        return board in '.X'
    return board == pat


def matches_at(orient, ex, r, c):
    return all(agrees(ch, ex.at(r + dr, c + dc)) for dr, dc, ch in orient)


def move_points(cells, ex):
    pts = set()
    for orient in orientations(cells):
        for r in range(ex.h):
            for c in range(ex.w):
                if matches_at(orient, ex, r, c):
                    pts.add((r, c))
    return pts


def split_blocks(path):
    """The file's header (up to the first pattern) and one text block per entry."""
    header, blocks = [], []
    for line in open(path):
        if line.startswith('pattern '):
            blocks.append([line])
        elif blocks:
            blocks[-1].append(line)
        else:
            header.append(line)
    return header, blocks


def wrap_names(items, width=76):
    """Comment lines ("#" and the items, each with its leading space) that
    hold the items in order, each line under width characters."""
    lines, line = [], '#'
    for item in items:
        if len(line) + len(item) > width:
            lines.append(line)
            line = '#'
        line += item
    lines.append(line)
    return lines


def main():
    args = sys.argv[1:]
    out_path = None
    if '--write' in args:
        k = args.index('--write')
        out_path = args[k + 1]
        del args[k:k + 2]
    mined = read_entries(args[0])
    others = []
    for path in args[1:]:
        for name, diagram, _ in read_entries(path):
            others.append((name, orientations(diagram_cells(diagram))))
    covered = {}
    for name, diagram, example in mined:
        ex = Example(example)
        pts = move_points(diagram_cells(diagram), ex)
        if not pts:
            print(name, 'no-move-found')
            continue
        by = [oname for oname, orients in others
              if any(matches_at(o, ex, r, c) for o in orients for r, c in pts)]
        if by:
            covered[name] = by
        print(name, 'covered-by ' + ' '.join(by) if by else 'new')
    if out_path:
        header, blocks = split_blocks(args[0])
        kept = [b for b in blocks if b[0].split()[1] not in covered]
        while header and not header[-1].strip():
            header.pop()
        with open(out_path, 'w') as out:
            out.writelines(header)
            out.write('# Left out by tools/knowledge/shapemine/covered.py, %d of %d: their\n'
                      % (len(covered), len(blocks)))
            out.write('# shape matches their own example at the move as a diagram of\n')
            out.write('# %s does:\n' % ', '.join(args[1:]))
            out.write('\n'.join(wrap_names(' %s (%s)' % (name, ' '.join(covered[name]))
                                            for name in sorted(covered))) + '\n\n')
            for b in kept:
                out.writelines(b)


if __name__ == '__main__':
    main()
