#!/usr/bin/env python3
"""Compares two match runs played in the same seats, game by game.

    seat_compare.py NEW-DIR CONTROL-DIR [--with-l10]

Each directory holds the text output of a same_seats.sh run: one file per
gomatch run (l5-SEED.txt, l10-SEED.txt) and 9x9.txt from openings_match.sh.
A game is keyed by its file and number (and by its start on 9x9), so the
same key in both runs is the same seat: the same start, seed and colours.
For every key the script tells whether engine A's result changed: "for"
when A now wins a game it lost in the control, "against" the other way.
Games ended by a time-out ("+T") are void: under load they say nothing
about the engines.  19x19 level-10 files are left out unless --with-l10 is
given, since their moves are the first to run out of time on a busy
machine.  Exit status 0, or 2 on bad arguments.
"""
import os
import re
import sys

GAME = re.compile(r'(?:(\S+) )?game (\d+): (A|B) black, ([^\s,]+)')


def read_run(directory, with_l10):
    """Maps (file, start, game) to 'win', 'loss', 'void' or 'none' for A."""
    results = {}
    for name in sorted(os.listdir(directory)):
        if not name.endswith('.txt'):
            continue
        if name.startswith('l10') and not with_l10:
            continue
        with open(os.path.join(directory, name), errors='replace') as f:
            for line in f:
                m = GAME.match(line)
                if not m:
                    continue
                start, number, black, result = m.groups()
                key = (name[:-4], start or '', int(number))
                if result.endswith('+T'):
                    outcome = 'void'
                elif result[0] in 'BW':
                    outcome = 'win' if (result[0] == 'B') == (black == 'A') else 'loss'
                else:
                    outcome = 'none'
                results[key] = (outcome, result)
    return results


def compare(new, control):
    """Returns (lines, for, against, same) for two runs' results."""
    lines = []
    wins_for = against = same = 0
    for key in sorted(set(new) | set(control)):
        label = f'{key[0]}{" " + key[1] if key[1] else ""} game {key[2]}'
        n, c = new.get(key), control.get(key)
        if n is None or c is None:
            lines.append(f'missing  {label}: new {n and n[1]}, control {c and c[1]}')
        elif 'void' in (n[0], c[0]):
            lines.append(f'void     {label}: new {n[1]}, control {c[1]}')
        elif n[0] == c[0]:
            same += 1
        else:
            tag = 'for' if n[0] == 'win' else 'against' if n[0] == 'loss' else 'changed'
            wins_for += tag == 'for'
            against += tag == 'against'
            lines.append(f'{tag:8} {label}: new {n[1]}, control {c[1]}')
    return lines, wins_for, against, same


def main(argv):
    with_l10 = '--with-l10' in argv
    args = [a for a in argv if a != '--with-l10']
    if len(args) != 2 or not all(os.path.isdir(a) for a in args):
        print('usage: seat_compare.py NEW-DIR CONTROL-DIR [--with-l10]', file=sys.stderr)
        return 2
    new, control = (read_run(a, with_l10) for a in args)
    lines, wins_for, against, same = compare(new, control)
    for line in lines:
        print(line)
    a_new = sum(v[0] == 'win' for v in new.values())
    a_control = sum(v[0] == 'win' for v in control.values())
    print(f'games {len(new)}/{len(control)}, same {same}, changed {wins_for + against}: '
          f'{wins_for} for, {against} against; A wins {a_new} (control {a_control})')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
