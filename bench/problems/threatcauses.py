#!/usr/bin/env python3
"""Why the owl refutes the book's threat in life problems it finds no move in.

Reads the problems bench's --list output of a --walled run, takes the life
problems the owl answered "no move" (training collections only: the
held-out ones are refused), sets each up with the attacker's ring as the
bench does, and keeps those whose book move B is a threat: a liberty of an
attacker string beside the goal that B makes capturable (the tactical
reader's attack wins after B).  For those that owl_does_defend B refutes,
it follows the line with fresh questions:

  K   owl_attack after B: the attacker's kill;
  D   owl_defend after B and K: the defender's answer;
      owl_attack after B, K and D: whether D lives.

Each problem gets the first class that fits:

  fresh: no kill after B        owl_attack after B finds none (the nested
                                reading and the fresh one disagree);
  fresh: dead after B and K     owl_defend after B and K finds no life
                                (at the node limit or not);
  follow-up missed              D lives (owl_attack after D fails): the
                                nested reading missed the defender's answer
                                D.  The kind of D at the position after B
                                and K (owl_moves): a vital move, a pattern
                                that accepts it, patterns that all refuse
                                it, none (only the last passes try it);
                                and whether B belongs to the goal's dragon
                                there (the nested reading adds it);
  follow-up refuted             D is killed in turn (or lives only by ko).

    threatcauses.py --gtp build/tools/harness/gtp/mokan-gtp \\
        --data ../shared/data/problems [--limit N] WALLED_LIST.txt
"""
import argparse
import collections
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'harness', 'gtp'))
from gtp_client import Engine  # noqa: E402
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'knowledge', 'owlmine'))
from problem_set import (Problems, bench_lines, owl_with_nodes, rc_vertex, ring,  # noqa: E402
                         sgf_point, sgf_rc, vertex_rc, write_sgf)


def neighbours(p):
    r, c = p
    return [(r + a, c + b) for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1))
            if 0 <= r + a < 19 and 0 <= c + b < 19]


def string_of(board, p):
    colour, stones, todo = board[p], {p}, [p]
    while todo:
        q = todo.pop()
        for n in neighbours(q):
            if board.get(n) == colour and n not in stones:
                stones.add(n)
                todo.append(n)
    return stones, {n for q in stones for n in neighbours(q) if n not in board}


def kind_of(listing, move):
    """The kind of a defence move in an owl_moves answer."""
    lines = [x.split() for x in listing.splitlines() if (' ' + move + ' ') in x + ' ']
    if any(w[0] == 'vital' for w in lines):
        return 'vital move'
    if any(w[0] == 'pattern' and w[-1] == 'ok' for w in lines):
        return 'pattern accepts it'
    if lines:
        return 'patterns refuse it'
    return 'no candidate'


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--gtp', required=True)
    ap.add_argument('--data', required=True)
    ap.add_argument('--level', type=int, default=10)
    ap.add_argument('--node-limit', type=int, default=1000,
                    help='the owl node limit at the level (marks answers cut by it)')
    ap.add_argument('--limit', type=int, default=0, help='stop after N threats')
    ap.add_argument('--sgf', default='/tmp/threatcauses.sgf')
    ap.add_argument('lists', nargs='+')
    args = ap.parse_args()

    g = Engine(args.gtp)
    g.cmd('level %d' % args.level)
    problems = Problems(args.data)

    classes = collections.Counter()
    kinds = collections.Counter()
    threats = living = 0
    keep = lambda w: len(w) >= 9 and w[1] == 'live' and w[5] == 'owl' and w[6] == '0'
    for w in bench_lines(args.lists, keep):
        where, target, book = w[0], w[2], w[4].split(',')[0]
        pr = problems.case(where)
        black, white = list(pr.get('AB', [])), list(pr.get('AW', []))
        colour = 'black' if sgf_point(target) in black else 'white'
        other = 'white' if colour == 'black' else 'black'
        wall = ring(pr)
        black += wall if colour == 'white' else []
        white += wall if colour == 'black' else []
        write_sgf(black, white, args.sgf)
        g.cmd_or('clear_board')
        g.cmd_or('loadsgf ' + args.sgf)
        board = {sgf_rc(s): 'b' for s in black}
        board.update({sgf_rc(s): 'w' for s in white})
        mine, theirs = colour[0], other[0]
        goal = {vertex_rc(v) for v in g.cmd_or('dragon_stones ' + target).split()}
        bp = vertex_rc(book)
        strings, seen = [], set()
        for q in goal:
            for n in neighbours(q):
                if board.get(n) == theirs and n not in seen:
                    stones, libs = string_of(board, n)
                    seen |= stones
                    if bp in libs:
                        strings.append(stones)
        if not strings or g.cmd_or('is_legal %s %s' % (colour, book)) != '1':
            continue
        g.cmd_or('play %s %s' % (colour, book))
        threat = any(g.cmd_or('attack ' + rc_vertex(*next(iter(s)))).split()[0] not in ('0', '?')
                     for s in strings)
        g.cmd_or('undo')
        if not threat:
            continue
        threats += 1
        if g.cmd_or('owl_does_defend %s %s' % (book, target)).split()[0] != '0':
            living += 1
            continue
        g.cmd_or('play %s %s' % (colour, book))
        kill, n1 = owl_with_nodes(g, 'owl_attack ' + target)
        cut = ' (node limit)'
        if kill[0] in ('0', '?') or len(kill) < 2:
            cls, line = 'fresh: no kill after B' + (cut if n1 >= args.node_limit else ''), ''
        else:
            g.cmd_or('play %s %s' % (other, kill[1]))
            life, n2 = owl_with_nodes(g, 'owl_defend ' + target)
            line = 'K %s D %s' % (kill[1], ' '.join(life))
            if life[0] in ('0', '?') or len(life) < 2 or life[1] == 'PASS':
                cls = 'fresh: dead after B and K' + (cut if n2 >= args.node_limit else '')
            else:
                listing = g.cmd_or('owl_moves %s defend' % target)
                in_dragon = book in g.cmd_or('dragon_stones ' + target).split()
                g.cmd_or('play %s %s' % (colour, life[1]))
                again, _ = owl_with_nodes(g, 'owl_attack ' + target)
                g.cmd_or('undo')
                if life[0] == '5' and again[0] == '0':
                    cls = 'follow-up missed'
                    kind = kind_of(listing, life[1])
                    kinds['%s, B %s the dragon' % (kind, 'in' if in_dragon else 'not in')] += 1
                    line += ' (%s; B %s the dragon)' % (kind, 'in' if in_dragon else 'not in')
                else:
                    cls = 'follow-up refuted'
            g.cmd_or('undo')
        g.cmd_or('undo')
        classes[cls] += 1
        print(where, 'target', target, 'book', book, '|', cls, '|', line, flush=True)
        if args.limit and sum(classes.values()) >= args.limit:
            break

    print('\n%d "no move" life problems whose book move is a threat; %d of them '
          'live by owl_does_defend; %d refuted:' % (threats, living, sum(classes.values())))
    for cls, n in classes.most_common():
        print('%5d  %s' % (n, cls))
    if kinds:
        print('the follow-up D, at the position after B and K:')
        for kind, n in kinds.most_common():
            print('%5d  %s' % (n, kind))


if __name__ == '__main__':
    main()
