#!/usr/bin/env python3
"""Why the owl's defender misses its ko reply to the owl's own kill move.

Takes the lines of enclosedkills.py --all-kills (run with --out, so each
line names its fixture) whose class is "ko called outright": our solver's
best kill is a ko, the owl kills outright.  On each fixture the owl's kill
move K is played and lifesolve reads the defender's best replies there
(`lifesolve --position`).  The owl's own reading of the kill question
(verbose trace) gives the defender's moves it tried right after K.  Each
problem gets one class (held-out collections are refused):

  K kills outright   the solver finds no reply to K (its best ko lies at
                     another move: the owl's move is the better one);

and otherwise a class of the solver's best replies to K, prefixed by
"K refuted" when the defender lives outright after K (the owl's kill
move is wrong; the ko is at another move):

  reply tried        the owl tried one of the solver's replies after K and
                     read it as dead: the ko is missed further down;
  reply generated    a solver reply is a candidate at the node (vital move
                     or a pattern that passes its checks) but was not
                     tried: the per-pass move limit or the cutoff;
  reply rejected     a pattern names a solver reply, but every such
                     pattern fails its checks: "unsafe" when the stone can
                     be captured at once after it (attack gives WIN; the
                     ko comes from the recapture), else "constraint";
  no candidate       no vital move and no pattern names a solver reply.

A problem whose owl answer on the fixture is no longer an outright kill
with a move is counted as "owl answer changed".

The candidates come from a fresh owl_moves after K, whose goal is built
anew; the nested reading's goal can differ a little.  For the best-placed
solver reply the line also gives the owl's fresh owl_attack after it: a
kill code there (5) means generating the reply alone would not yet find
the ko.

    koreplies.py --gtp build/tools/harness/gtp/mokan-gtp \\
        --solver build/tools/knowledge/lifesolve/lifesolve EK_LINES.txt...
"""
import argparse
import collections
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
sys.path.insert(0, os.path.join(ROOT, 'tools', 'knowledge', 'lifesolve'))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'knowledge', 'owlmine'))
import owl_audit  # noqa: E402
from gtp_client import run_session  # noqa: E402
from problem_set import refuse_held_out  # noqa: E402

RANK = {'generated': 3, 'rejected: constraint': 2, 'rejected: unsafe': 1,
        'none': 0}


def ask(gtp, commands):
    replies, _ = run_session(gtp, commands)
    return replies


def candidates(gtp, fixture, kill, target, attacker):
    """Per point: 'generated' or the list of rejected patterns' names."""
    replies = ask(gtp, ['loadsgf ' + fixture, 'level 10',
                        'play %s %s' % (attacker, kill),
                        'owl_moves %s defend' % target])
    status = {}
    for line in replies[-1].lstrip('= ').splitlines():
        words = line.split()
        if not words:
            continue
        if words[0] == 'vital':
            status[words[1]] = 'generated'
        elif words[0] == 'pattern':
            point = words[2]
            if words[-1] == 'ok':
                status[point] = 'generated'
            elif status.get(point) != 'generated':
                status[point] = 'rejected'
    return status


def after_reply(gtp, fixture, kill, reply, target, attacker, defender):
    """attack of the reply's stone and the owl's owl_attack after it."""
    replies = ask(gtp, ['loadsgf ' + fixture, 'level 10',
                        'play %s %s' % (attacker, kill),
                        'play %s %s' % (defender, reply),
                        'attack %s' % reply, 'owl_attack %s' % target])
    if any(r.startswith('?') for r in replies):
        return None, None
    return replies[-2].lstrip('= ').split()[0], replies[-1].lstrip('= ')


def kill_question(gtp, line):
    """The problem of an enclosedkills line as (name, fixture, target,
    answer, defender, attacker): answer is the owl's owl_attack there as
    its words, asked again, since the list may come from another build;
    the colours are None when that answer is no kill move."""
    name = line.split()[0]
    fixture = re.search(r'fixture (\S+)', line).group(1)
    target = re.search(r'target: (\S+)', open(fixture).read()).group(1)
    answer = ask(gtp, ['loadsgf ' + fixture, 'level 10',
                       'owl_attack ' + target])[-1].lstrip('= ').split()
    if answer[0] != '5' or len(answer) < 2 or answer[1] == 'PASS':
        return name, fixture, target, answer, None, None
    stones = ask(gtp, ['loadsgf ' + fixture, 'list_stones black'])
    defender = 'black' if target in stones[-1][1:].split() else 'white'
    attacker = 'white' if defender == 'black' else 'black'
    return name, fixture, target, answer, defender, attacker


def classify(args, line):
    name, fixture, target, answer, defender, attacker = \
        kill_question(args.gtp, line)
    if defender is None:
        return name, 'owl answer changed', 'owl_attack now %s' % ' '.join(answer)
    kill = answer[1]
    problems = fixture[:-4] + '.txt'
    # The defender's tries right after the kill move in the owl's reading.
    _, children, _ = owl_audit.reading_tree(args.gtp, fixture, 10,
                                            'owl_attack', target)
    first = [s for s in children if len(s) == 1 and s[0].split(':')[1] == kill]
    tried = {mv.split(':')[1] for s in first for mv in children[s]}
    position = owl_audit.board_after(args.gtp, fixture,
                                     ('%s:%s' % (attacker[0].upper(), kill),),
                                     defender)
    if position is None:
        return name, 'replay failed', ''
    black, white, ko = position
    fixture_name = os.path.basename(fixture)[:-4]
    solved = owl_audit.solve(args.solver, problems, fixture_name, black, white,
                             defender, ko)
    if solved is None or solved[0] != 'defend':
        return name, 'solver failed', ''
    _, code, best, _, solver_line = solved
    detail = 'K %s; solver %s; tried %s' % (kill, solver_line,
                                           ' '.join(sorted(tried)) or '-')
    if code == 0:
        return name, 'K kills outright', detail
    prefix = 'K refuted, ' if code == 5 else ''
    if tried & set(best):
        return name, prefix + 'reply tried', detail
    status = candidates(args.gtp, fixture, kill, target, attacker)
    best_reply, best_class, follow = None, 'none', ''
    for reply in best:
        cls = status.get(reply, 'none')
        safety, owl_after = None, None
        if cls == 'rejected':
            safety, owl_after = after_reply(args.gtp, fixture, kill, reply,
                                            target, attacker, defender)
            cls = 'rejected: unsafe' if safety == '5' else 'rejected: constraint'
        if best_reply is None or RANK[cls] > RANK[best_class]:
            best_reply, best_class = reply, cls
            if owl_after is None:
                _, owl_after = after_reply(args.gtp, fixture, kill, reply,
                                           target, attacker, defender)
            follow = owl_after or '?'
    kind = prefix + {'generated': 'reply generated',
                     'none': 'no candidate'}.get(best_class,
                                                 'reply ' + best_class)
    return name, kind, '%s; %s: owl_attack after it %s' % (detail, best_reply,
                                                           follow)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--gtp', default='build/tools/harness/gtp/mokan-gtp')
    parser.add_argument('--solver',
                        default='build/tools/knowledge/lifesolve/lifesolve')
    parser.add_argument('lists', nargs='+')
    args = parser.parse_args()
    counts = collections.Counter()
    for line in outright_lines(args.lists):
        name, kind, detail = classify(args, line)
        counts[kind] += 1
        print('%s | %s | %s' % (name, kind, detail), flush=True)
    print_counts(counts)


def outright_lines(lists, only=None):
    """The enclosedkills lines of problems whose ko the owl calls an outright
    kill, each problem once; only, when given, is the set of names kept."""
    seen = set()
    for path in lists:
        for line in open(path):
            if 'ko called outright' not in line or 'fixture ' not in line:
                continue
            name = line.split()[0]
            if name in seen or (only and name not in only):
                continue
            seen.add(name)
            refuse_held_out(name.rsplit(':', 1)[0], 'lines')
            yield line


def print_counts(counts):
    print()
    for kind, n in counts.most_common():
        print('%-24s %d' % (kind, n))


if __name__ == '__main__':
    sys.exit(main())
