#!/usr/bin/env python3
"""Where the owl's reading of a ko reply leaves our solver's line.

For the "ko called outright" problems of enclosedkills.py --all-kills
whose koreplies.py class is "reply tried" (the owl tried one of the
solver's best defender replies R to its kill move K and read it as dead),
this follows the owl's own line under K R down to the first node where the
solver disagrees with it.  The owl's verbose trace gives the tree it read;
since the owl's answer is an outright kill, every attacker node on the way
was a win for it, and the win is the last move it tried there (its search
stops at the first outright kill).  So from K R on:

  at an attacker node, the owl's move A (the last one tried) is set up and
  the solver reads the defender to move: "A agreed" when it too kills
  outright after A; otherwise its best defences B refute A (life or a
  ko), and at the defender's node after A the walk goes on below the
  first move of B the owl tried there.  Where it tried none of B (or
  nothing at all), that node is where the lines part, and it gets a
  cause:

    cached verdict          the node took a DEAD verdict from the owl's
                            table, read in another line;
    ko capture not played   a move of B takes a single stone the attacker
                            could retake at once;
    pattern ok, not played  a fresh owl_moves there has a defence pattern
                            at a move of B that passes its checks (the
                            nested goal, the cutoff, the komaster or the
                            move limit kept it out);
    vital cut (eyemax < 2)  only vital moves name B, below 99, and the
                            goal's spaces add up to fewer than two eyes at
                            best: below the second move the owl's defender
                            then tries only vital moves of 99 and up;
    vital, not played       a vital move at B that is not so cut;
    pattern rejected        only patterns whose checks fail name B;
    not named               nothing names B.

  Each cause is followed by "fresh agrees" when a fresh owl_defend at the
  node saves the goal (a ko or life), else "fresh dead"; the detail gives
  how each move of B is named, the eye count, the fresh answer, and the
  ko captures of the line (any makes a komaster refusal possible).

A node the driver cannot replay (a ko retake the owl's bookkeeping
allows) ends the walk as "replay failed".  The fresh owl_moves, owl_eyes
and owl_defend build the goal anew at the node, so they can differ a
little from the nested reading's.

    kolines.py --gtp build/tools/harness/gtp/mokan-gtp \\
        --solver build/tools/knowledge/lifesolve/lifesolve EK_LINES.txt...
"""
import argparse
import collections
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import koreplies  # noqa: E402
from koreplies import ask, owl_audit  # noqa: E402


def ko_takes(gtp, fixture, stack):
    """The moves of the line that took a ko."""
    return [m for i, m in enumerate(stack)
            if takes_ko(gtp, fixture, stack[:i], m.split(':')[1],
                        'black' if m[0] == 'B' else 'white')]


def leaf_verdict(leaves, stack):
    for where, verdict, why in leaves:
        if where == stack:
            return '%s (%s)' % (verdict, why)
    return 'no move tried'


def takes_ko(gtp, fixture, stack, move, colour):
    """True when the move takes one stone the other side could retake."""
    commands = ['loadsgf ' + fixture]
    commands += ['play %s %s' % tuple(m.split(':')) for m in stack]
    before = commands + ['list_stones black', 'list_stones white']
    after = commands + ['play %s %s' % (colour, move),
                        'list_stones black', 'list_stones white']
    b = ask(gtp, before)
    a = ask(gtp, after)
    if any(r.startswith('?') for r in a):
        return False
    taken = (set(b[-2][1:].split()) | set(b[-1][1:].split())) - \
        set(a[-2][1:].split()) - set(a[-1][1:].split())
    if len(taken) != 1:
        return False
    data = ask(gtp, after + ['worm_data %s' % move])[-1]
    return re.search(r'\bliberties: 1\b', data) is not None


def probe(gtp, fixture, stack, moves, target):
    """A fresh look at the defender's node: how owl_moves names each of the
    moves ('vital V', 'pattern P ok', 'rejected' or 'none'), the largest
    eye count of the goal's spaces (the last digit of each space's value,
    summed, as owl_eyes gives them), and a fresh owl_defend."""
    commands = ['loadsgf ' + fixture, 'level 10']
    commands += ['play %s %s' % tuple(m.split(':')) for m in stack]
    replies = ask(gtp, commands + ['owl_defend %s' % target,
                                   'owl_eyes %s' % target,
                                   'owl_moves %s defend' % target])
    if any(r.startswith('?') for r in replies[-3:]):
        return {}, None, '?'
    eyemax = 0
    for line in replies[-2].lstrip('= ').splitlines():
        words = line.split()
        if len(words) > 5 and words[5][-1:].isdigit():
            eyemax += int(words[5][-1])
    state = {m: 'none' for m in moves}
    for line in replies[-1].lstrip('= ').splitlines():
        words = line.split()
        if len(words) > 2 and words[0] == 'vital' and words[1] in state:
            if not state[words[1]].startswith('pattern'):
                state[words[1]] = 'vital %s' % words[2]
        elif len(words) > 3 and words[0] == 'pattern' and words[2] in state:
            if words[-1] == 'ok':
                state[words[2]] = 'pattern %s ok' % words[1]
            elif state[words[2]] == 'none':
                state[words[2]] = 'rejected'
    return state, eyemax, replies[-3].lstrip('= ')


def cause(state, eyemax, depth, ko_take, cached):
    """Why the owl's defender did not play any of the solver's moves."""
    if cached:
        return 'cached verdict'
    if ko_take:
        return 'ko capture not played'
    kinds = list(state.values())
    if any(k.startswith('pattern') for k in kinds):
        return 'pattern ok, not played'
    vital = [int(k.split()[1]) for k in kinds if k.startswith('vital')]
    if vital and eyemax is not None and eyemax < 2 and depth > 2 \
            and max(vital) < 99:
        return 'vital cut (eyemax < 2)'
    if vital:
        return 'vital, not played'
    if 'rejected' in kinds:
        return 'pattern rejected'
    return 'not named'


def walk(args, fixture, name, target, children, leaves, stack,
         defender):
    """Follows the owl's line from an attacker node; (class, path, note)."""
    d = defender[0].upper()
    while True:
        tried = children.get(stack, [])
        if not tried:
            return 'attacker leaf', stack, leaf_verdict(leaves, stack)
        move = tried[-1]
        node = stack + (move,)
        position = owl_audit.board_after(args.gtp, fixture, node, defender)
        if position is None:
            return 'replay failed', node, ''
        black, white, ko = position
        solved = owl_audit.solve(args.solver, fixture[:-4] + '.txt', name,
                                 black, white, defender, ko)
        if solved is None or solved[0] != 'defend':
            return 'solver: %s' % (solved[0] if solved else 'failed'), node, ''
        _, code, best, passes, line = solved
        if code == 0:
            return 'A agreed', node, line
        replies = [m.split(':')[1] for m in children.get(node, [])]
        hit = [m for m in replies if m in best]
        if not hit:
            ko_take = any(takes_ko(args.gtp, fixture, node, b, defender)
                          for b in best)
            state, eyemax, fresh = probe(args.gtp, fixture, node, best, target)
            verdict = leaf_verdict(leaves, node)
            why = cause(state, eyemax, len(node), ko_take,
                        not replies and 'cached' in verdict)
            kos = ko_takes(args.gtp, fixture, node)
            what = verdict if not replies else 'tried ' + ' '.join(replies)
            agrees = fresh[:1] not in ('0', '?', '')
            return why + ('; fresh agrees' if agrees else '; fresh dead'), \
                node, '%s; solver %s; %s; eyemax %s; fresh owl_defend %s; ' \
                'ko taken in the line: %s' % (
                    what, line, ' '.join('%s %s' % (m, state.get(m, '?'))
                                         for m in best) or 'pass',
                    eyemax, fresh, ' '.join(kos) or 'none')
        stack = node + ('%s:%s' % (d, hit[0]),)


def classify(args, line):
    name, fixture, target, answer, defender, attacker = \
        koreplies.kill_question(args.gtp, line)
    if defender is None:
        return None
    kill = answer[1]
    a, d = attacker[0].upper(), defender[0].upper()
    _, children, leaves = owl_audit.reading_tree(
        args.gtp, fixture, 10, 'owl_attack', target, keep_cached=True)
    top = ('%s:%s' % (a, kill),)
    position = owl_audit.board_after(args.gtp, fixture, top, defender)
    if position is None:
        return None
    black, white, ko = position
    solved = owl_audit.solve(args.solver, fixture[:-4] + '.txt',
                             os.path.basename(fixture)[:-4], black, white,
                             defender, ko)
    if solved is None or solved[0] != 'defend' or solved[1] == 0:
        return None
    tried = [m.split(':')[1] for m in children.get(top, [])]
    hit = [m for m in tried if m in solved[2]]
    if not hit:
        return None
    stack = top + ('%s:%s' % (d, hit[0]),)
    kind, path, note = walk(args, fixture, os.path.basename(fixture)[:-4],
                            target, children, leaves, stack,
                            defender)
    return name, kind, 'K %s R %s; at %s (depth %d): %s' % (
        kill, hit[0], ' '.join(path), len(path), note)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--gtp', default='build/tools/harness/gtp/mokan-gtp')
    parser.add_argument('--solver',
                        default='build/tools/knowledge/lifesolve/lifesolve')
    parser.add_argument('--only', default='',
                        help='comma-separated problem names (collection:number)')
    parser.add_argument('lists', nargs='+')
    args = parser.parse_args()
    counts = collections.Counter()
    only = set(args.only.split(',')) if args.only else None
    for line in koreplies.outright_lines(args.lists, only):
        result = classify(args, line)
        if result is None:
            continue
        counts[result[1]] += 1
        print('%s | %s | %s' % result, flush=True)
    koreplies.print_counts(counts)


if __name__ == '__main__':
    sys.exit(main())
