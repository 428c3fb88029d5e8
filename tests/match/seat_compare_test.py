#!/usr/bin/env python3
"""seat_compare.py: two runs in the same seats, compared game by game."""
import os
import runpy
import sys
import tempfile
import types

# The comparer's functions, from the file named on the command line.
sc = types.SimpleNamespace(**runpy.run_path(sys.argv[1]))

failures = []


def check(what, got, want):
    if got != want:
        failures.append(f'{what}: got {got!r}, want {want!r}')


def write_run(root, name, files):
    d = os.path.join(root, name)
    os.makedirs(d)
    for fname, text in files.items():
        with open(os.path.join(d, fname), 'w') as f:
            f.write(text)
    return d


with tempfile.TemporaryDirectory() as root:
    # Seats: 9x9 start s1 games 1-2, level-5 seed 7 games 1-2, level-10 seed 9 game 1.
    control = write_run(root, 'control', {
        '9x9.txt': 's1 game 1: A black, B+3.5, 40 moves\n'
                   's1 game 2: B black, B+3.5, 41 moves\n'
                   'A wins 1, B wins 1\n',
        'l5-7.txt': '19x19, komi 7.5, 2 games, seed 7\n'
                    'game 1: A black, W+10.5, 200 moves\n'
                    'game 2: B black, W+2.5, 210 moves\n',
        'l10-9.txt': 'game 1: A black, W+1.5, 220 moves\n',
        'notes.log': 'game 1: A black, B+99\n',
    })
    new = write_run(root, 'new', {
        '9x9.txt': 's1 game 1: A black, B+3.5, 40 moves\n'     # same: A won
                   's1 game 2: B black, W+0.5, 44 moves\n',    # for: A (White) now wins
        'l5-7.txt': 'game 1: A black, W+R, 120 moves\n'        # same: A lost
                    'game 2: B black, B+T, 90 moves\n',        # void: time-out
        'l10-9.txt': 'game 1: A black, B+4.5, 230 moves\n',    # for, but only with l10
    })
    lines, wins_for, against, same = sc.compare(sc.read_run(new, False),
                                                 sc.read_run(control, False))
    check('for/against/same without l10', (wins_for, against, same), (1, 0, 2))
    check('reported lines', [l.split(':')[0] for l in lines],
          ['for      9x9 s1 game 2', 'void     l5-7 game 2'])

    lines, wins_for, against, same = sc.compare(sc.read_run(new, True),
                                                sc.read_run(control, True))
    check('for/against/same with l10', (wins_for, against, same), (2, 0, 2))

    # The same two runs the other way round: every "for" becomes "against".
    lines, wins_for, against, same = sc.compare(sc.read_run(control, True),
                                                sc.read_run(new, True))
    check('swapped runs', (wins_for, against, same), (0, 2, 2))

    # A seat played in one run only is reported, not counted.
    short = write_run(root, 'short', {'9x9.txt': 's1 game 1: A black, B+3.5, 40 moves\n'})
    lines, wins_for, against, same = sc.compare(sc.read_run(short, False),
                                                sc.read_run(control, False))
    check('missing seats', (sum(l.startswith('missing') for l in lines), same), (3, 1))

    check('bad arguments', sc.main([root]), 2)

for f in failures:
    print('FAIL', f)
print('ok' if not failures else f'{len(failures)} failed')
sys.exit(1 if failures else 0)
