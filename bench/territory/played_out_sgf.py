#!/usr/bin/env python3
"""played_out_sgf: players' games that were played out, as records the
territory bench reads.

    played_out_sgf.py SCORED.jsonl... --games GAMES19_DIR --out DIR
                      [--count N] [--seed S]

SCORED is the output of `endscore.py score` (tools/knowledge/endscore): for
each sampled game of the development months, whether it was played out and
the area owner of every point of its last position, the dead stones taken
off as the engine's final_status_list names them.  For each played-out game
this writes DIR/<month>-<line>.sgf with the players' moves and, as TB/TW,
the stones whose final owner is not their own colour, so that
territory_bench counts the same final owners.  Unlike the engine's own
games, the final ownership here is the players' play to the end.

The records hold players' moves: keep them out of the repository.  The
held-out month is refused.
"""
import argparse
import json
import lzma
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                '..', '..', 'tools', 'harness', 'gtp'))
from games19 import SIZE, play, read_moves  # noqa: E402

HELD_OUT = '2010-06'


def final_stones(moves):
    """The colour ('X'/'O') of every stone left on the board, by point."""
    board = [['.'] * SIZE for _ in range(SIZE)]
    for col, xy in moves:
        if xy:
            play(board, xy, 'X' if col == 'B' else 'O')
    return {(x, y): board[y][x] for y in range(SIZE) for x in range(SIZE)
            if board[y][x] != '.'}


def sgf_of(rec, line):
    moves = read_moves(line)
    stones = final_stones(moves)
    owner = rec['owner'].split('/')
    dead = {'X': [], 'O': []}
    for (x, y), c in sorted(stones.items(), key=lambda s: (s[0][1], s[0][0])):
        if owner[y][x] != c:
            dead[c].append(chr(97 + x) + chr(97 + y))
    body = ''.join(';%s[%s]' % (c, chr(97 + xy[0]) + chr(97 + xy[1]) if xy else '')
                   for c, xy in moves)
    comment = ('played-out players\' game %s line %d; dead stones agreed as the '
               'engine\'s final_status_list names them (%d); area margin %+d'
               % (rec['month'], rec['game'], len(dead['X']) + len(dead['O']),
                  rec['margin']))
    tb = ''.join('[%s]' % p for p in dead['O'])  # White's dead: Black's area
    tw = ''.join('[%s]' % p for p in dead['X'])
    return ('(;GM[1]FF[4]SZ[19]KM[6.5]%s\nC[%s]%s%s)\n'
            % (body, comment, 'TB' + tb if tb else '', 'TW' + tw if tw else ''))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('scored', nargs='+')
    ap.add_argument('--games', required=True, help='the games19 directory')
    ap.add_argument('--out', required=True)
    ap.add_argument('--count', type=int, default=0, help='at most N games (0: all)')
    ap.add_argument('--seed', type=int, default=1)
    args = ap.parse_args()
    recs = []
    for path in args.scored:
        with open(path) as f:
            recs += [r for r in map(json.loads, f) if r['played_out']]
    if any(r['month'] == HELD_OUT for r in recs):
        sys.exit('the held-out month %s is never read here' % HELD_OUT)
    recs.sort(key=lambda r: (r['month'], r['game']))
    if args.count:
        random.Random(args.seed).shuffle(recs)
        recs = sorted(recs[:args.count], key=lambda r: (r['month'], r['game']))
    wanted = {}
    for r in recs:
        wanted.setdefault(r['month'], {})[r['game']] = r
    os.makedirs(args.out, exist_ok=True)
    written = 0
    for month, games in sorted(wanted.items()):
        with lzma.open(os.path.join(args.games, '%s.txt.xz' % month), 'rt') as f:
            for k, line in enumerate(f):
                if k in games:
                    with open(os.path.join(args.out, '%s-%05d.sgf' % (month, k)), 'w') as out:
                        out.write(sgf_of(games[k], line))
                    written += 1
    print('%d played-out games written to %s' % (written, args.out))


if __name__ == '__main__':
    main()
