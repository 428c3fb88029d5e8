#!/usr/bin/env python3
"""Why the owl's answer to a problem changes when the board is turned.

Reads problems_bench --list output made with the orientation checks on
(without --no-symmetry; training collections only: the held-out ones are
refused) and takes the problems whose answer "differs": one of the fifteen
other orientations and colour swaps gave another code or move.  For each
it sets the problem up as the bench does, once as read and once in the
first orientation that answered otherwise (one without the colour swap
when there is one), and compares what the owl's first node sees there,
every point turned back to the first orientation:

  dragon       the goal's dragon holds other stones (the dragons were
               joined otherwise, before the owl reads anything); the
               line names the stones, and the connection entries with
               fewer than eight symmetries (patterns/db/conn.db) that
               joined dragons more often in one of the two orientations:
               such an entry is looked for in some orientations only;
  eyes         the goal's eye spaces at the first node differ (size,
               marginal points, the stones around them, value, attack
               point);
  candidates   the first node's candidate moves differ (a pattern or a
               vital point found in one orientation only, or another
               value);
  limit        the same first node, and the reading reached the owl
               node limit (--node-limit) in one of the two orientations;
  ties         the same candidates with the same values, and two of
               the moves the node may try share a value: such moves are
               taken in board order, which turning the board changes;
  deeper       the first node sees the same in both and no two of its
               moves share a value; the answers part below it.

Each line also says whether the code changed ("result") or only the move
("move"), and gives both answers.  The totals follow by class, for kill
and life problems.

    symcauses.py --gtp build/tools/harness/gtp/mokan-gtp \\
        --data ../shared/data/problems [--walled] [--level 10] LIST.txt
"""
import argparse
import collections
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'harness', 'gtp'))
from gtp_client import Engine  # noqa: E402
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'knowledge', 'owlmine'))
from problem_set import (LETTERS, Problems, ask_driver, bench_lines, rc_vertex,  # noqa: E402
                         ring, sgf_point, vertex_rc, write_sgf)

CLASSES = ("dragon", "eyes", "candidates", "limit", "ties", "deeper")


def orient(rc, o):
    """The point (row, column) under orientation o, as the bench turns it."""
    i, j = rc
    if o & 1:
        i = 18 - i
    if o & 2:
        j = 18 - j
    if o & 4:
        i, j = j, i
    return i, j


def unorient(rc, o):
    i, j = rc
    if o & 4:
        i, j = j, i
    if o & 2:
        j = 18 - j
    if o & 1:
        i = 18 - i
    return i, j


def back(v, o):
    """A driver vertex of orientation o named in the first orientation."""
    if not v or v[0] not in LETTERS or not v[1:].isdigit():
        return v
    return rc_vertex(*unorient(vertex_rc(v), o))


def variant(text):
    """A 'differs:' entry such as 's3=4N18' as (swap, orientation, answer)."""
    key, answer = text.split('=', 1)
    swap = key.startswith('s')
    return swap, int(key.lstrip('s')), answer


def turned_sgf(sgf, stones, o, swap):
    """Writes the problem's stones turned by orientation o (colours
    swapped with swap) to sgf."""
    black, white = stones
    if swap:
        black, white = white, black

    def turned(points):
        return [chr(97 + c) + chr(97 + r)
                for r, c in (orient((ord(p[1]) - 97, ord(p[0]) - 97), o)
                             for p in points)]

    write_sgf(turned(black), turned(white), sgf)


def conn_symmetries():
    """The declared symmetry of each connection entry (8 when none)."""
    path = os.path.join(HERE, '..', '..', 'patterns', 'db', 'conn.db')
    symmetry, name = {}, None
    for line in open(path):
        w = line.split()
        if len(w) == 2 and w[0] == 'pattern':
            name = w[1]
            symmetry[name] = 8
        elif len(w) == 2 and w[0] == 'symmetry' and name:
            symmetry[name] = int(w[1])
    return symmetry


def joins(driver, sgf, stones, target, o, swap):
    """The connection entries that joined dragons when the position of
    orientation o was analysed (the driver's trace), counted by name."""
    turned_sgf(sgf, stones, o, swap)
    t = rc_vertex(*orient(vertex_rc(target), o))
    _, trace = ask_driver(driver, ['loadsgf ' + sgf, 'dragon_stones ' + t],
                          trace=True)
    return collections.Counter(line.split()[1] for line in trace.splitlines()
                               if line.startswith('Pattern ') and ' joins ' in line)


def first_node(g, sgf, stones, target, question, o, swap):
    """What the owl's first node sees in orientation o: the dragon's
    stones, the eye spaces and the candidate moves, in the first
    orientation's points."""
    turned_sgf(sgf, stones, o, swap)
    g.cmd('clear_board')
    g.cmd('loadsgf ' + sgf)
    t = rc_vertex(*orient(vertex_rc(target), o))
    dragon = sorted(back(v, o) for v in g.cmd('dragon_stones ' + t).split())
    eyes = []
    for line in g.cmd('owl_eyes ' + t).splitlines():
        w = line.split()
        # origin size marginal goal-touches other-touches value min point:
        # the origin is the space's first point in board order, which
        # turning the board moves to another point of the space.
        eyes.append(tuple(w[1:7]) + (back(w[7], o),))
    moves = []
    for line in g.cmd('owl_moves %s %s' % (t, question)).splitlines():
        w = line.split()
        if w[0] == 'pattern':
            moves.append(('pattern', w[1], back(w[2], o), int(w[3]), w[4]))
        else:
            moves.append(('vital', ' '.join(w[3:]), back(w[1], o), int(w[2]), ''))
    g.cmd('owl_%s %s' % (question, t))
    nodes = int((g.cmd('owl_nodes').split() or ['0'])[0])
    return dragon, sorted(eyes), moves, nodes


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--gtp', required=True)
    ap.add_argument('--data', required=True)
    ap.add_argument('--level', type=int, default=10)
    ap.add_argument('--walled', action='store_true',
                    help='the list is from a --walled run: add the ring')
    ap.add_argument('--node-limit', type=int, default=1000,
                    help='the owl node limit at the level')
    ap.add_argument('--sgf', default='/tmp/symcauses.sgf')
    ap.add_argument('lists', nargs='+')
    args = ap.parse_args()

    g = Engine(args.gtp)
    g.cmd('level %d' % args.level)
    problems = Problems(args.data)
    symmetry = conn_symmetries()
    totals = collections.Counter()
    keep = lambda w: len(w) >= 12 and w[3] == 'book' and 'differs:' in w
    for w in bench_lines(args.lists, keep):
        where, kind, target = w[0], w[1], w[2]
        first = '%s%s' % (w[6], w[7] if w[6] != '0' else '')
        variants = [variant(x) for x in w[w.index('differs:') + 1:]]
        swap, o, other = min(variants, key=lambda v: (v[0], v[1]))
        pr = problems.case(where)
        black, white = list(pr.get('AB', [])), list(pr.get('AW', []))
        if args.walled:
            # The ring takes the colour that does not own the target.
            t = sgf_point(target)
            if t in black:
                white += ring(pr)
            else:
                black += ring(pr)
        question = 'attack' if kind == 'kill' else 'defend'
        a = first_node(g, args.sgf, (black, white), target, question, 0, False)
        b = first_node(g, args.sgf, (black, white), target, question, o, swap)
        if a[0] != b[0]:
            cause = 'dragon'
        elif a[1] != b[1]:
            cause = 'eyes'
        elif sorted(a[2]) != sorted(b[2]):
            cause = 'candidates'
        elif max(a[3], b[3]) >= args.node_limit:
            cause = 'limit'
        else:
            tried = {}
            for m in a[2]:
                if m[4] != 'rejected':
                    tried[m[2]] = max(tried.get(m[2], 0), m[3])
            values = list(tried.values())
            cause = 'ties' if len(set(values)) < len(values) else 'deeper'
        code_a = first[0]
        change = 'result' if other[0] != code_a else 'move'
        totals[(kind, cause, change)] += 1
        detail = ''
        if cause == 'dragon':
            only_a = sorted(set(a[0]) - set(b[0]))
            only_b = sorted(set(b[0]) - set(a[0]))
            ja = joins(args.gtp, args.sgf, (black, white), target, 0, False)
            jb = joins(args.gtp, args.sgf, (black, white), target, o, swap)
            name = lambda c: ' '.join(
                '%s(%d)' % (e, symmetry.get(e, 8)) for e in sorted(c)
                if symmetry.get(e, 8) < 8) or '-'
            detail = ' stones %s | %s; joins %s | %s' % (
                ' '.join(only_a) or '-', ' '.join(only_b) or '-',
                name(ja - jb), name(jb - ja))
        elif cause == 'eyes':
            only_a = sorted(set(a[1]) - set(b[1]))
            only_b = sorted(set(b[1]) - set(a[1]))
            detail = ' spaces %s | %s' % (
                ', '.join(' '.join(e) for e in only_a) or '-',
                ', '.join(' '.join(e) for e in only_b) or '-')
        elif cause == 'candidates':
            only_a = sorted(set(a[2]) - set(b[2]))
            only_b = sorted(set(b[2]) - set(a[2]))
            name = lambda m: '%s %s %d%s' % (m[1], m[2], m[3],
                                             ' ' + m[4] if m[4] else '')
            detail = ' first only: %s | turned only: %s' % (
                ', '.join(map(name, only_a)) or '-',
                ', '.join(map(name, only_b)) or '-')
        print('%s %s %s answer %s turned %s%d %s: %s %s%s' % (
            where, kind, target, first, 's' if swap else '', o, other,
            cause, change, detail))
        sys.stdout.flush()

    print()
    print('%-6s %-11s %7s %7s' % ('kind', 'cause', 'result', 'move'))
    for kind in ('kill', 'live'):
        for cause in CLASSES:
            r, m = totals[(kind, cause, 'result')], totals[(kind, cause, 'move')]
            if r or m:
                print('%-6s %-11s %7d %7d' % (kind, cause, r, m))


if __name__ == '__main__':
    main()
