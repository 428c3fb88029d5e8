#!/usr/bin/env python3
"""Checks the owl reader's reading of suite problems against lifesolve.

For every fixture of the owl problem suite given, the engine's driver
answers owl_attack and owl_defend with its reading trace on; every node of
that reading is then set up again and read by the exhaustive solver
(lifesolve --position).  Two kinds of disagreement are printed:

  LEAF    the life estimate (or a lack of moves) ended the line with a
          verdict the solver refutes: ALIVE where the attacker to move
          kills outright, DEAD where the defender to move lives outright;
  MISSED  the side to move had a first move that reaches the solver's best
          code at that node, and the reader tried none of those moves.

LEAF lines point at the judgement (estimate, eye analysis, lunches, room),
MISSED lines at the moves the reader generates.  A node whose replay needs
a ko retake the rules forbid (the reader may take a ko back in its own
bookkeeping) is skipped; a ko just taken is passed on to the solver.

  tools/knowledge/lifesolve/owl_audit.py --level 10 tests/owl/problems/reduce_*.sgf

Run from the repository root after building (build/tools/harness/gtp/mokan-gtp and
build/tools/knowledge/lifesolve/lifesolve).
"""
import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                '..', '..', 'harness', 'gtp'))
from gtp_client import run_session  # noqa: E402


def reading_tree(driver, fixture, level, question, target, keep_cached=False):
    """Nodes (move stacks) with the moves tried there, and the leaves; a
    verdict taken from the owl's table is a leaf only with keep_cached."""
    replies, trace = run_session(driver, ['loadsgf ' + fixture, 'level %d' % level,
                                  '%s %s' % (question, target)], verbose=True)
    children = {(): []}
    leaves = []
    stack = ()
    for line in trace.splitlines():
        m = re.search(r'Trying (?:black|white) \S+\. .*Current stack: (.*)', line)
        if m:
            stack = tuple(m.group(1).split())
            children.setdefault(stack[:-1], []).append(stack[-1])
            children.setdefault(stack, [])
            continue
        m = re.search(r'Variation -?\d+: (ALIVE|DEAD) \((.*)\)', line)
        if m and (keep_cached or m.group(2) != 'cached'):
            leaves.append((stack, m.group(1), m.group(2)))
    return replies[-1], children, leaves


def board_after(driver, fixture, stack, to_move):
    """Stones after the stack, the ko the mover may not retake; None when
    the replay is illegal."""
    commands = ['loadsgf ' + fixture]
    for mv in stack:
        colour, vertex = mv.split(':')
        commands.append('play %s %s' % (colour, vertex))
    commands += ['list_stones black', 'list_stones white']
    replies, _ = run_session(driver, commands)
    if any(r.startswith('?') for r in replies):
        return None
    black = replies[-2][1:].split()
    white = replies[-1][1:].split()
    ko = None
    if stack:
        before, _ = run_session(driver, commands[:-3] + ['list_stones black', 'list_stones white'])
        taken = (set(before[-2][1:].split()) | set(before[-1][1:].split())) \
            - set(black) - set(white)
        if len(taken) == 1:
            point = taken.pop()
            legal, _ = run_session(driver, commands[:-2] + ['is_legal %s %s' % (to_move, point)])
            if legal[-1].endswith('0'):
                ko = point
    return black, white, ko


def solve(solver, problems, name, black, white, to_move, ko):
    text = 'black %s\nwhite %s\ntomove %s\n' % (' '.join(black), ' '.join(white), to_move)
    if ko:
        text += 'ko %s\n' % ko
    run = subprocess.run([solver, '--position', problems, name], input=text,
                         capture_output=True, text=True)
    out = run.stdout.strip()
    if run.returncode != 0 or not out:
        return None
    if out == 'target captured':
        return 'captured', 0, [], False, out
    m = re.match(r'(attack|defend): (\d)(?: by ([^\[,]*))?(, or by passing| by passing)?', out)
    moves = (m.group(3) or '').split()
    moves = [mv for mv in moves if mv != 'passing']
    return m.group(1), int(m.group(2)), moves, bool(m.group(4)), out


def audit(args, fixture, question):
    text = open(fixture).read()
    name = os.path.basename(fixture)[:-4]
    target = re.search(r'target: (\S+)', text).group(1)
    if not re.search(r'^%s:' % question, text, re.M):
        return 0, 0
    answer, children, leaves = reading_tree(args.driver, fixture, args.level, question, target)
    print('%s %s level %d: %s (%d nodes read)' % (name, question, args.level, answer, len(children)))
    wrong = 0
    checked = 0
    verdicts = {}
    for stack, verdict, why in leaves:
        verdicts.setdefault(stack, (verdict, why))
    replies, _ = run_session(args.driver, ['loadsgf ' + fixture, 'list_stones black'])
    defender = 'black' if target in replies[-1][1:].split() else 'white'
    other = {'black': 'white', 'white': 'black'}
    for stack in sorted(children, key=len):
        tried = children[stack]
        if tried:
            to_move = 'black' if tried[0][0] == 'B' else 'white'
        elif stack:
            to_move = 'white' if stack[-1][0] == 'B' else 'black'
        else:
            to_move = defender if question == 'owl_defend' else other[defender]
        position = board_after(args.driver, fixture, stack, to_move)
        if position is None:
            continue
        black, white, ko = position
        solved = solve(args.solver, args.problems, name, black, white, to_move, ko)
        if solved is None or solved[0] == 'captured':
            continue
        side, code, best, pass_does, line = solved
        checked += 1
        where = ' '.join(stack) or '(start)'
        if stack in verdicts and not tried:
            verdict, why = verdicts[stack]
            if (verdict == 'ALIVE' and side == 'attack' and code == 5) or \
               (verdict == 'DEAD' and side == 'defend' and code == 5):
                print('  LEAF   %s: %s (%s); solver %s' % (where, verdict, why, line))
                wrong += 1
        if tried and code > 0 and not pass_does and best:
            played = {mv.split(':')[1] for mv in tried}
            if not played & set(best):
                print('  MISSED %s: tried %s; solver %s' % (
                    where, ' '.join(sorted(played)), line))
                wrong += 1
    return checked, wrong


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--driver', default='build/tools/harness/gtp/mokan-gtp')
    parser.add_argument('--solver', default='build/tools/knowledge/lifesolve/lifesolve')
    parser.add_argument('--problems', default='tools/knowledge/lifesolve/problems.txt')
    parser.add_argument('--level', type=int, default=10)
    parser.add_argument('fixtures', nargs='+')
    args = parser.parse_args()
    total = [0, 0]
    for fixture in args.fixtures:
        for question in ('owl_attack', 'owl_defend'):
            checked, wrong = audit(args, fixture, question)
            total[0] += checked
            total[1] += wrong
    print('%d nodes checked, %d disagreements' % tuple(total))


if __name__ == '__main__':
    sys.exit(main())
