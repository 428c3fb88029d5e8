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

HELD_OUT = '2010-06'
SIZE = 19


def parse_moves(line):
    """The moves of one games19 line as ('B'|'W', 'xy' or '' for a pass)."""
    moves = []
    for tok in line.strip().split(';'):
        if len(tok) < 3 or tok[1] != '[' or tok[0] not in 'BW':
            continue
        p = tok[2:tok.index(']')]
        moves.append((tok[0], '' if len(p) != 2 or p == 'tt' else p))
    return moves


def final_stones(moves):
    """The colour ('X'/'O') of every stone left on the board, by point."""
    board = {}

    def group(p):
        c, seen, todo, libs = board[p], set(), [p], False
        while todo:
            q = todo.pop()
            if q in seen:
                continue
            seen.add(q)
            for n in neighbours(q):
                if n not in board:
                    libs = True
                elif board[n] == c:
                    todo.append(n)
        return seen, libs

    for col, p in moves:
        if not p:
            continue
        xy = (ord(p[0]) - 97, ord(p[1]) - 97)
        c = 'X' if col == 'B' else 'O'
        board[xy] = c
        for n in list(neighbours(xy)) + [xy]:
            if n in board and (board[n] != c) == (n != xy):
                stones, libs = group(n)
                if not libs:
                    for s in stones:
                        del board[s]
    return board


def neighbours(xy):
    x, y = xy
    for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
        if 0 <= nx < SIZE and 0 <= ny < SIZE:
            yield nx, ny


def sgf_of(rec, line):
    moves = parse_moves(line)
    stones = final_stones(moves)
    owner = rec['owner'].split('/')
    dead = {'X': [], 'O': []}
    for (x, y), c in sorted(stones.items(), key=lambda s: (s[0][1], s[0][0])):
        if owner[y][x] != c:
            dead[c].append(chr(97 + x) + chr(97 + y))
    body = ''.join(';%s[%s]' % m for m in moves)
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
