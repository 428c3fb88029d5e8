#!/usr/bin/env python3
"""Kill problems the owl answers "no move", read again where our solver
can settle them.

Reads the problems bench's --list output of a walled run and takes the kill
problems the owl answered "no move" (training collections only: the
held-out ones are refused).  For each, the defender's region is the set of
empty and defender points joined to the group in question without passing
an attacker stone.  When that region stays inside the box of the problem's
stones (the board's edge may bound it) and holds at most --max-empty empty
points, the problem is drawn for lifesolve: the region, the attacker
stones beside it, and everything else the attacker's living wall (so the
stones that shut the group in become wall; attacker stones inside stay
capturable).  lifesolve answers the kill question and writes the position
as an owl-suite fixture; the owl is then asked the same question on that
very fixture (owl_attack, and owl_does_attack of every move the solver
proves), so both read one position.

Each problem gets one class (counted at the end):

  solver: no kill      the group lives once its wall is solid: the book's
                       kill needs the wall's weaknesses, or more room;
  owl agrees           owl_attack gives a move the solver proves;
  owl: another move    owl_attack gives a move the solver does not prove;
  no move, candidate   owl_attack answers 0, yet owl_does_attack of a
                       solver move kills or gets a ko: the move is no
                       candidate at the top (or the top ran out of nodes);
  no move, refuted     owl_attack answers 0 and the owl's own reading
                       refutes every move the solver proves;
  timeout / refused    lifesolve did not finish, or the wall it was given
                       is not alive by itself.

With --audit, the "no move" problems are also read by
tools/knowledge/lifesolve/owl_audit.py on their fixture (at most ten
times --timeout): the nodes the owl's reading read ("read 1": its life
estimate called the group alive at once), and the nodes where the
estimate ended a line the solver refutes (LEAF) or where the side to move
tried none of the solver's moves (MISSED).

With --all-kills every kill problem of the list is taken, whatever the
owl answered, and each line also compares the owl's code on the fixture
with the solver's (the "ko" field, counted at the end):

  ko called outright   the solver's best is a ko (KO_A or KO_B), the owl
                       kills outright;
  ko not found         the solver's best is a ko, the owl finds no kill;
  ko, other point      both a ko, the owl's move not among the solver's;
  ko, other code       both a ko at a move the solver proves, KO_A
                       against KO_B;
  ko right             the same ko code at a move the solver proves;
  outright called ko   the solver kills outright, the owl only by ko;
  outright             both outright (the move may still differ);
  outright not found   the solver kills outright, the owl finds no kill.

    enclosedkills.py --gtp build/tools/harness/gtp/mokan-gtp \\
        --solver build/tools/knowledge/lifesolve/lifesolve \\
        --data ../shared/data/problems [--max-empty 14] [--timeout 40] \\
        [--audit] [--all-kills] [--out /tmp/enclosedkills] WALLED_LIST.txt...
"""
import argparse
import collections
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')
sys.path.insert(0, os.path.join(ROOT, 'tools', 'knowledge', 'owlmine'))
from problem_set import (Problems, ask_driver, bench_lines, owl_found_no_kill,  # noqa: E402
                         sgf_rc, vertex_rc)


def neighbours(r, c):
    for m in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)):
        if 0 <= m[0] < 19 and 0 <= m[1] < 19:
            yield m


def drawing(problem, target):
    """The lifesolve problem text of the group's region, its empty points,
    or None when the region leaves the stones' box."""
    black = {sgf_rc(s) for s in problem.get('AB', [])}
    white = {sgf_rc(s) for s in problem.get('AW', [])}
    t = vertex_rc(target)
    defender, attacker = (black, white) if t in black else (white, black)
    stones = black | white
    r0, r1 = min(r for r, _ in stones), max(r for r, _ in stones)
    c0, c1 = min(c for _, c in stones), max(c for _, c in stones)
    region, stack = {t}, [t]
    while stack:
        for m in neighbours(*stack.pop()):
            if m not in region and m not in attacker:
                region.add(m)
                stack.append(m)
    if any(not (r0 <= r <= r1 and c0 <= c <= c1) for r, c in region):
        return None, 0
    drawn = set(region)
    for p in region:
        drawn.update(m for m in neighbours(*p) if m in attacker)
    top, left = min(r for r, _ in drawn), min(c for _, c in drawn)
    bottom, right = max(r for r, _ in drawn), max(c for _, c in drawn)
    rows = [''.join('#' if (r, c) not in drawn else 'X' if (r, c) in defender
                    else 'O' if (r, c) in attacker else '.'
                    for c in range(left, right + 1))
            for r in range(top, bottom + 1)]
    text = ('size 19\nat %d %d\ntarget %d %d\norient 0 %d\nask attack\ndiagram\n%s\n'
            % (top, left, t[0] - top, t[1] - left, 0 if defender is black else 1,
               '\n'.join(rows)))
    return text, sum(1 for p in region if p not in defender)


KO = (1, 4)


def ko_class(owl_code, owl_move, code, moves):
    """How the owl's code on the fixture compares with the solver's best."""
    if code in KO:
        if owl_code == 5:
            return 'ko called outright'
        if owl_code not in KO:
            return 'ko not found'
        if owl_move not in moves:
            return 'ko, other point'
        return 'ko right' if owl_code == code else 'ko, other code'
    if owl_code in KO:
        return 'outright called ko'
    return 'outright' if owl_code == 5 else 'outright not found'


def examine(args, where, problem, target):
    text, empty = drawing(problem, target)
    if text is None or empty > args.max_empty:
        return None, {}
    coll, number = where.rsplit(':', 1)
    name = 'k_' + re.sub(r'[^a-z0-9]+', '_', coll.lower())[-40:].strip('_') + '_' + number
    path = os.path.join(args.out, name)
    with open(path + '.txt', 'w') as f:
        f.write('problem %s\n%s' % (name, text))
    info = {'empty': empty}
    try:
        run = subprocess.run([args.solver, path + '.txt', args.out, path + '.sol'],
                             capture_output=True, text=True, timeout=args.timeout)
    except subprocess.TimeoutExpired:
        return 'timeout', info
    if run.returncode != 0 or not os.path.exists(path + '.sgf'):
        info['why'] = run.stderr.strip().split(': ')[-1]
        return 'refused', info
    fixture = open(path + '.sgf').read()
    vertex = re.search(r'target: (\S+)', fixture).group(1)
    m = re.search(r'owl_attack: (\d)([^\]\n]*)', fixture)
    code, moves = int(m.group(1)), m.group(2).split()
    info['solver'] = ' '.join([str(code)] + moves)
    info['fixture'] = path + '.sgf'
    if code == 0:
        return 'solver: no kill', info
    answers, _ = ask_driver(args.gtp, ['loadsgf ' + path + '.sgf', 'level ' + args.level,
                                       'owl_attack ' + vertex]
                            + ['owl_does_attack %s %s' % (mv, vertex) for mv in moves])
    owl = answers[2].split()
    does = [a.split()[0] for a in answers[3:]]
    info['owl'] = ' '.join(owl)
    info['does'] = ' '.join('%s=%s' % kv for kv in zip(moves, does))
    info['ko'] = ko_class(int(owl[0]), owl[1] if len(owl) > 1 else '', code, moves)
    if owl[0] != '0':
        return 'owl agrees' if owl[1] in moves else 'owl: another move', info
    cls = 'no move, candidate' if any(d != '0' for d in does) else 'no move, refuted'
    if args.audit:
        try:
            run = subprocess.run(
                [sys.executable,
                 os.path.join(ROOT, 'tools', 'knowledge', 'lifesolve', 'owl_audit.py'),
                 '--driver', args.gtp, '--solver', args.solver, '--problems', path + '.txt',
                 '--level', args.level, path + '.sgf'],
                capture_output=True, text=True, timeout=10 * args.timeout)
        except subprocess.TimeoutExpired:
            info['audit'] = 'timeout'
            return cls, info
        m = re.search(r'\((\d+) nodes read\)', run.stdout)
        info['read'] = m.group(1) if m else '?'
        info['audit'] = '; '.join(x.strip() for x in run.stdout.splitlines()
                                  if re.match(r'\s+(LEAF|MISSED)', x))
    return cls, info


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--gtp', required=True)
    ap.add_argument('--solver', required=True)
    ap.add_argument('--data', required=True)
    ap.add_argument('--max-empty', type=int, default=14)
    ap.add_argument('--timeout', type=int, default=40)
    ap.add_argument('--level', default='10')
    ap.add_argument('--audit', action='store_true')
    ap.add_argument('--all-kills', action='store_true',
                    help='every kill problem of the list, not only "no move"')
    ap.add_argument('--out', default='/tmp/enclosedkills')
    ap.add_argument('list', nargs='+')
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    problems = Problems(args.data)
    counts = collections.Counter()
    kos = collections.Counter()
    read = 0
    any_kill = lambda w: len(w) >= 10 and w[1] == 'kill' and w[3] == 'book' and w[5] == 'owl'
    for w in bench_lines(args.list, any_kill if args.all_kills else owl_found_no_kill):
        read += 1
        cls, info = examine(args, w[0], problems.case(w[0]), w[2])
        if cls is None:
            continue
        counts[cls] += 1
        if 'ko' in info:
            kos[info['ko']] += 1
        print('%s book %s | %s | %s' % (w[0], w[4], cls,
                                        ' | '.join('%s %s' % kv for kv in info.items())))
        sys.stdout.flush()
    print("\n# %d kill problems%s, %d enclosed and small enough"
          % (read, '' if args.all_kills else " answered 'no move'", sum(counts.values())))
    for cls, n in counts.most_common():
        print('%4d  %s' % (n, cls))
    if kos:
        print('\n# the owl\'s code against the solver\'s, where the solver kills')
        for cls, n in kos.most_common():
            print('%4d  %s' % (n, cls))


if __name__ == '__main__':
    main()
