#!/usr/bin/env python3
"""Why the owl's first node calls a group the book kills alive.

Reads the problems bench's --list output, takes the kill problems the owl
answered "no move" after reading a single node (the life estimate at the
top said the goal lives and no move was tried; the held-out collections
are refused), sets each up as the bench does (with the attacker's ring
for a --walled list, without it with --open) and asks the driver:

  owl_attack T with the trace on  the estimate's reason and the
                                   vital-point patterns that matched;
  owl_eyes T <points>              the goal's eye spaces at the first node
                                   (size, marginal points, value,
                                   pessimistic minimum) and which space
                                   the book's move B lies in;
  owl_does_attack B T              whether B kills once played.

Each space that counts a secure eye (minimum above 0) is described by
what the estimate built it from:

  O inside   the space holds attacker stones;
  leaning    a one-point space with a diagonal point in another of the
             goal's eye spaces: the topological value counts such a
             diagonal as the defender's, so the eye is real however the
             attacker fills the space beside it;
  plain      neither.

Each problem gets one class, the first that fits: "B in a secure space"
(the book's move is a point of a space counted secure), "B beside a
leaning eye" (B is a diagonal of a one-point space counted secure), "B
outside the secure spaces".  Printed per problem, then the counts.

    bench/problems/topalive.py --gtp build/tools/harness/gtp/mokan-gtp \\
        --data ../shared/data/problems [--open] [--max-nodes N] LIST.txt
"""
import argparse
import collections
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'knowledge', 'owlmine'))
from problem_set import (Problems, ask_driver, bench_lines, owl_found_no_kill,  # noqa: E402
                         rc_vertex, ring, sgf_rc, vertex_rc, write_sgf)


def read_nodes(w):
    """The node count of a --list line, or None."""
    return int(w[w.index('nodes') + 1]) if 'nodes' in w else None


def box_points(problem):
    """The points of the problem's stones' box and one line around it."""
    pts = [sgf_rc(s) for s in problem.get('AB', []) + problem.get('AW', [])]
    r0, r1 = max(0, min(r for r, _ in pts) - 1), min(18, max(r for r, _ in pts) + 1)
    c0, c1 = max(0, min(c for _, c in pts) - 1), min(18, max(c for _, c in pts) + 1)
    return [(r, c) for r in range(r0, r1 + 1) for c in range(c0, c1 + 1)]


def parse_eyes(text):
    """owl_eyes' answer: the spaces {origin: (size, marginal, value, min)}
    and the origin of each point asked ({vertex: origin or None})."""
    spaces, origin = {}, {}
    for line in text.splitlines():
        w = line.split()
        if w and w[0] == 'at':
            origin[w[1]] = None if w[2] == '-' else w[2]
        elif len(w) >= 8:
            spaces[w[0]] = (int(w[1]), int(w[2]), w[5], int(w[6]))
    return spaces, origin


def eye_sources(trace):
    """{origin: 'db' or 'guess'}: how the estimate valued each space, from
    the eye traces (the last reading of a space wins)."""
    source, at = {}, None
    for line in trace.splitlines():
        m = re.match(r'Eyespace at (\S+):', line)
        if m:
            at = m.group(1)
        elif at and 'graph matching - ' in line:
            source[at] = 'db'
        elif at and 'guess_eye - ' in line:
            source[at] = 'guess'
    return source


def diagonals(v):
    r, c = vertex_rc(v)
    return [rc_vertex(r + dr, c + dc) for dr in (-1, 1) for dc in (-1, 1)
            if 0 <= r + dr < 19 and 0 <= c + dc < 19]


def describe(spaces, origin, attacker):
    """The kind of each secure space: 'O inside', 'leaning' or 'plain'."""
    members = collections.defaultdict(list)
    for v, o in origin.items():
        if o:
            members[o].append(v)
    kinds = {}
    for o, (size, _, _, low) in spaces.items():
        if low <= 0:
            continue
        if any(v in attacker for v in members[o]):
            kinds[o] = 'O inside'
        elif size == 1 and any(origin.get(d) not in (None, o) for d in diagonals(o)):
            kinds[o] = 'leaning'
        else:
            kinds[o] = 'plain'
    return kinds


def classify(book, origin, kinds):
    where = origin.get(book)
    if where in kinds:
        return 'B in a secure space'
    if any(kinds.get(o) == 'leaning' and book in diagonals(o) for o in kinds):
        return 'B beside a leaning eye'
    return 'B outside the secure spaces'


def examine(args, problem, target, book, sgf):
    t = vertex_rc(target)
    black, white = list(problem.get('AB', [])), list(problem.get('AW', []))
    defender_black = any(sgf_rc(s) == t for s in black)
    wall = [] if args.open else ring(problem)
    write_sgf(black + (wall if not defender_black else []),
              white + (wall if defender_black else []), sgf)
    attacker = {rc_vertex(*sgf_rc(s)) for s in (white if defender_black else black)}
    points = [rc_vertex(r, c) for r, c in box_points(problem)]
    setup = ['loadsgf ' + sgf, 'level ' + args.level]
    # Eye traces (debug bits 2 and 4) say which spaces the database
    # matched and which were guessed from their size.
    trace = subprocess.run([args.gtp, '--verbose', '1', '--debug', '6'],
                           input=''.join(c + '\n' for c in setup + ['owl_attack ' + target]),
                           capture_output=True, text=True).stderr
    source = eye_sources(trace)
    a, _ = ask_driver(args.gtp, setup + ['owl_eyes %s %s' % (target, ' '.join(points)),
                                         'owl_does_attack %s %s' % (book, target)])
    m = re.search(r'Variation -1: ALIVE \((.*)\)', trace)
    reason = m.group(1) if m else 'not at the top'
    vital = sorted(set(re.findall(r'Pattern (VA\w+) found', trace)))
    spaces, origin = parse_eyes(a[2])
    kinds = describe(spaces, origin, attacker)
    info = collections.OrderedDict()
    info['reason'] = reason
    info['secure'] = ', '.join('%s %d/%d %s min %d %s %s' % ((o,) + spaces[o]
                                                          + (source.get(o, '?'), k))
                               for o, k in sorted(kinds.items())) or 'none'
    info['vital'] = ' '.join(vital) or 'none'
    info['B space'] = origin.get(book) or '-'
    info['does B'] = a[3]
    cls = classify(book, origin, kinds)
    return reason, cls, {o: '%s, %s' % (k, source.get(o, '?')) for o, k in kinds.items()}, info


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--gtp', required=True)
    ap.add_argument('--data', required=True)
    ap.add_argument('--level', default='10')
    ap.add_argument('--open', action='store_true', help='the list is of the open board')
    ap.add_argument('--max-nodes', type=int, default=1,
                    help='take the "no move" kills read in at most this many nodes')
    ap.add_argument('--tmp', default='/tmp/topalive')
    ap.add_argument('list', nargs='+')
    args = ap.parse_args()
    os.makedirs(args.tmp, exist_ok=True)
    sgf = os.path.join(args.tmp, 't.sgf')
    problems = Problems(args.data)
    reasons, classes, kinds_n, kills = (collections.Counter() for _ in range(4))
    done = 0

    def keep(w):
        n = read_nodes(w) if owl_found_no_kill(w) else None
        return n is not None and n <= args.max_nodes

    for w in bench_lines(args.list, keep):
        target, book = w[2], w[4].split(',')[0]
        reason, cls, kinds, info = examine(args, problems.case(w[0]), target, book, sgf)
        reasons[reason] += 1
        classes[cls] += 1
        kinds_n.update(kinds.values())
        if info['does B'].split()[0] != '0':
            kills[cls] += 1
        print('%s target %s book %s | %s | %s' % (
            w[0], target, book, cls, ' | '.join('%s %s' % kv for kv in info.items())))
        sys.stdout.flush()
        done += 1
    print('\n# %d kill problems answered "no move" within %d node(s)' % (done, args.max_nodes))
    print('# the estimate\'s reason')
    for r, n in reasons.most_common():
        print('%4d  %s' % (n, r))
    print('# where the book\'s move lies (owl_does_attack B kills in)')
    for c, n in classes.most_common():
        print('%4d  %s (%d)' % (n, c, kills[c]))
    print('# secure spaces by kind')
    for k, n in kinds_n.most_common():
        print('%4d  %s' % (n, k))


if __name__ == '__main__':
    main()
