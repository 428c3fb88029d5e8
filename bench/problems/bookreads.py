#!/usr/bin/env python3
"""How the owl reads the book's own first move, played first.

Reads the problems bench's --list output (training collections only: the
held-out ones are refused), sets each problem up as the bench did (with
--walled, the attacker's ring) and asks the nested reading of the book's
first move B: owl_does_defend B of a life problem, owl_does_attack B of a
kill problem.  The book says B works, so a code of 0 is a misreading of
ours (or a node-limited one).  One line per problem (the place, the
target, B, the code, the owl nodes), then the totals by code.  Two runs
of different programs over one list compare line by line.

    bookreads.py --gtp build/tools/harness/gtp/mokan-gtp \\
        --data ../shared/data/problems [--walled] [--kind live|kill] \\
        [--limit N] LIST.txt
"""
import argparse
import collections
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'harness', 'gtp'))
from gtp_client import Engine  # noqa: E402
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'knowledge', 'owlmine'))
from problem_set import (Problems, bench_lines, owl_with_nodes, ring, sgf_point,  # noqa: E402
                         write_sgf)  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--gtp', required=True)
    ap.add_argument('--data', required=True)
    ap.add_argument('--level', type=int, default=10)
    ap.add_argument('--node-limit', type=int, default=1000,
                    help='the owl node limit at the level (counts answers cut by it)')
    ap.add_argument('--walled', action='store_true')
    ap.add_argument('--kind', choices=('live', 'kill'), default='live')
    ap.add_argument('--limit', type=int, default=0, help='stop after N problems')
    ap.add_argument('--sgf', default='/tmp/bookreads.sgf',
                    help='scratch file; give each concurrent run its own')
    ap.add_argument('lists', nargs='+')
    args = ap.parse_args()

    g = Engine(args.gtp)
    g.cmd('level %d' % args.level)
    problems = Problems(args.data)

    question = 'owl_does_defend' if args.kind == 'live' else 'owl_does_attack'
    codes = collections.Counter()
    cut = done = 0
    keep = lambda w: len(w) >= 5 and w[1] == args.kind and w[3] == 'book'
    for w in bench_lines(args.lists, keep):
        where, target, book = w[0], w[2], w[4].split(',')[0]
        pr = problems.case(where)
        black, white = list(pr.get('AB', [])), list(pr.get('AW', []))
        if args.walled:
            colour = 'black' if sgf_point(target) in black else 'white'
            wall = ring(pr)
            black += wall if colour == 'white' else []
            white += wall if colour == 'black' else []
        write_sgf(black, white, args.sgf)
        g.cmd_or('clear_board')
        g.cmd_or('loadsgf ' + args.sgf)
        answer, nodes = owl_with_nodes(g, '%s %s %s' % (question, book, target))
        code = answer[0] if answer and answer[0] in '012345' else '?'
        codes[code] += 1
        cut += nodes >= args.node_limit
        print(where, target, book, code, nodes, flush=True)
        done += 1
        if args.limit and done >= args.limit:
            break

    print('\n# %d %s problems, %s of the book move: %s; %d at the node limit'
          % (done, args.kind, question,
             ', '.join('code %s %d' % kv for kv in sorted(codes.items())), cut))


if __name__ == '__main__':
    main()
