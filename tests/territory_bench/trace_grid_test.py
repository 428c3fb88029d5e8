#!/usr/bin/env python3
"""trace_grid.py (given as the argument) on a made-up trace: a point empty
in enough matches averages its owners and values; one that is a stone or
empty too rarely prints '--'; lines of other patterns are not counted."""
import os
import subprocess
import sys
import tempfile


def grid(fill, special=None):
    rows = [[fill] * 10 for _ in range(7)]
    for (r, c), ch in (special or {}).items():
        rows[r][c] = ch
    return '/'.join(''.join(row) for row in rows) + '/'


def main():
    tool = sys.argv[1]
    lines = []
    # 30 matches: the point at row 4, column 6 is empty; O owns it in 20,
    # X in 10; its value is 9 (O's) in 15 and 0 (X's) in the other 15.
    # The point at row 0, column 0 is an O stone in every match.
    for k in range(30):
        stones = grid('.', {(0, 0): 'O'})
        owners = grid('-', {(4, 6): 'O' if k < 20 else 'X'})
        values = grid('4', {(4, 6): '9' if k < 15 else '0'})
        lines.append('trace Hane1 g.sgf:50 1,1 O 0.100 %s %s %s' % (stones, owners, values))
    lines.append('trace Hane10 g.sgf:50 1,1 O 0.100 %s %s %s'
                 % (grid('.'), grid('X'), grid('0')))
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, 'trace.txt')
        with open(path, 'w') as fh:
            fh.write('\n'.join(lines) + '\n')
        out = subprocess.run([sys.executable, tool, 'Hane1', path],
                             capture_output=True, text=True, check=True).stdout
    rows = out.splitlines()
    assert rows[0].startswith('Hane1: 30 matches'), rows[0]
    cells = [r.split() for r in rows[1:]]
    assert cells[0][0] == '--', cells[0]
    assert cells[4][6] == '+0.33/+0.00', cells[4]
    assert cells[1][1] == '+0.00/-0.11', cells[1]
    print('ok')


if __name__ == '__main__':
    main()
