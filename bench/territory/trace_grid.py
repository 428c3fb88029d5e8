#!/usr/bin/env python3
"""Averages territory_bench --trace lines of one pattern into a grid.

    trace_grid.py NAME TRACE_OUTPUT...

For every point of the 7x10 neighbourhood the trace prints (rows -3..3,
columns -4..5 from the anchor, in the pattern's orientation) that is empty
in at least 20 of the pattern's matches, prints two numbers: the final
ownership (share of the matches where the matched colour O owns the point
at the end minus the share where X does) and the engine's mean territory
value there as O sees it, both from -1 (X's) to 1 (O's).  Where the second
is far above the first, the entry's influence reaches a point the other
colour keeps.  Points that are stones or off the board in most matches
print as '--'.
"""
import sys

ROWS, COLS, WIDTH = 7, 10, 11


def grids(rest):
    return [[rest[base + r * WIDTH:base + r * WIDTH + COLS] for r in range(ROWS)]
            for base in (0, 78, 156)]


def load(name, files):
    found = []
    for f in files:
        with open(f) as fh:
            for line in fh:
                if not line.startswith('trace ' + name + ' '):
                    continue
                fields = line.rstrip('\n').split(' ', 6)
                if len(fields) < 7 or len(fields[6]) < 3 * 78 - 1:
                    continue
                found.append(grids(fields[6]))
    return found


def table(found):
    lines = []
    for r in range(ROWS):
        cells = []
        for c in range(COLS):
            empty = [g for g in found if g[0][r][c] == '.']
            if len(empty) < 20:
                cells.append('--')
                continue
            own = sum((g[1][r][c] == 'O') - (g[1][r][c] == 'X') for g in empty)
            value = sum((ord(g[2][r][c]) - ord('0')) / 4.5 - 1.0 for g in empty)
            cells.append('%+.2f/%+.2f' % (own / len(empty), value / len(empty)))
        lines.append(' '.join(cell.rjust(11) for cell in cells))
    return lines


def main():
    if len(sys.argv) < 3:
        sys.stderr.write('usage: trace_grid.py NAME TRACE_OUTPUT...\n')
        return 2
    found = load(sys.argv[1], sys.argv[2:])
    print('%s: %d matches; final ownership / territory value, as O sees them'
          % (sys.argv[1], len(found)))
    for line in table(found):
        print(line)
    return 0


if __name__ == '__main__':
    sys.exit(main())
