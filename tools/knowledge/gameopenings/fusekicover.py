#!/usr/bin/env python3
"""How well does a 19x19 whole-board opening table cover a month of games?

    fusekicover.py TABLE.db GAMES.txt.xz [--first N] [--last M]

Replays the games' moves N to M (1 to 12 by default) and, for each
position before such a move, matches the table as the engine does (the
board holds exactly an entry's stones under one of the eight symmetries,
O the side to move) and works out the opening choice's walk over the
matches in table order: draw q below the total weight; stop at the first
match lighter than a fifth of the first match's weight, or where q runs
out.  Per move number it prints the positions, how often the table
matched, how often the player's move was among the matches, and the
chance that the walk draws the player's move (summed over positions, so
"drawn" is the expected number of right draws).  A game stops counting at
its first capture or edge-line move, as the miner does.

Meant for a development month; refuses the month kept out for the
prediction benchmark.
"""
import argparse
import collections
import lzma
import os
import re
import sys

N = 19
M = 9
HELD_OUT = '2010-06'


def transform(i, j, t):
    a, b = i, j
    if t & 4:
        a, b = b, a
    if t & 1:
        a = -a
    if t & 2:
        b = -b
    return a, b


def read_table(path):
    entries = []  # (name, weight, stones as {(r, c): 'O'/'X'}, move (r, c))
    cur = None
    for line in open(path):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        f = line.split()
        if f[0] == 'entry':
            cur = [f[1], int(f[2]), {}, None]
            entries.append(cur)
        elif f[0] == 'stones':
            for k in range(1, len(f), 3):
                cur[2][(int(f[k + 1]), int(f[k + 2]))] = f[k]
        elif f[0] == 'move':
            cur[3] = (int(f[1]), int(f[2]))
    by_key = collections.defaultdict(list)
    for e in entries:
        by_key[normal_key(e[2])].append(e)
    return by_key


def normal_key(stones):
    """The least of the position's eight images, to find its entries."""
    keys = []
    for t in range(8):
        img = []
        for (r, c), col in stones.items():
            i, j = transform(r - M, c - M, t)
            img.append((i, j, col))
        keys.append(tuple(sorted(img)))
    return min(keys)


def matches(by_key, stones):
    """(move, weight) in the order the matcher reports them."""
    out = []
    for name, w, est, mv in by_key.get(normal_key(stones), []):
        for t in range(8):
            ok = True
            for (r, c), col in est.items():
                i, j = transform(r - M, c - M, t)
                if stones.get((i + M, j + M)) != col:
                    ok = False
                    break
            if ok:
                i, j = transform(mv[0] - M, mv[1] - M, t)
                out.append(((i + M, j + M), w))
    return out


def draw_chance(ms, target):
    """Chance that the opening choice's walk stops at a match on target."""
    total = sum(w for _, w in ms)
    if total <= 0:
        return 1.0 if ms[0][0] == target else 0.0
    floor = ms[0][1] // 5
    chance, used = 0.0, 0
    for k, (mv, w) in enumerate(ms):
        if w < floor:
            share = total - used  # every q not spent yet stops here
        else:
            share = min(w, total - used)
        if mv == target:
            chance += share / total
        used += share
        if used >= total:
            break
    return chance


def play(board, r, c, col):
    """Plays on a dict board; returns True when stones were captured."""
    board[(r, c)] = col
    captured = False
    for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        p = (r + dr, c + dc)
        if board.get(p) == 3 - col:
            seen, stack, libs = {p}, [p], 0
            while stack:
                q = stack.pop()
                for er, ec in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    n = (q[0] + er, q[1] + ec)
                    if not (0 <= n[0] < N and 0 <= n[1] < N) or n in seen:
                        continue
                    if board.get(n) is None:
                        libs += 1
                    elif board[n] == board[p]:
                        seen.add(n)
                        stack.append(n)
            if libs == 0:
                for q in seen:
                    del board[q]
                captured = True
    return captured


MOVE = re.compile(r';([BW])\[([a-s])([a-s])\]')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('table')
    ap.add_argument('games')
    ap.add_argument('--first', type=int, default=1)
    ap.add_argument('--last', type=int, default=12)
    args = ap.parse_args()
    if HELD_OUT in os.path.basename(args.games):
        sys.exit('fusekicover: %s is the held-out month' % HELD_OUT)
    table = read_table(args.table)
    rows = collections.defaultdict(lambda: [0, 0, 0, 0.0])
    opener = lzma.open if args.games.endswith('.xz') else open
    with opener(args.games, 'rt') as f:
        for line in f:
            moves = MOVE.findall(line)
            board = {}
            for n, (col, cc, rr) in enumerate(moves[:args.last], 1):
                r, c = ord(rr) - 97, ord(cc) - 97
                if r in (0, N - 1) or c in (0, N - 1) or (r, c) in board:
                    break
                me = 1 if col == 'B' else 2
                if n >= args.first:
                    stones = {p: 'O' if v == me else 'X' for p, v in board.items()}
                    row = rows[n]
                    row[0] += 1
                    ms = matches(table, stones)
                    if ms:
                        row[1] += 1
                        if any(mv == (r, c) for mv, _ in ms):
                            row[2] += 1
                        row[3] += draw_chance(ms, (r, c))
                if play(board, r, c, me):
                    break
    print('move  positions  matched  player in it  drawn (expected)')
    tot = [0, 0, 0, 0.0]
    for n in sorted(rows):
        p, m, h, d = rows[n]
        tot = [tot[0] + p, tot[1] + m, tot[2] + h, tot[3] + d]
        print('%4d  %9d  %7d  %12d  %8.1f  (%4.1f %% of positions)' % (n, p, m, h, d, 100.0 * d / max(p, 1)))
    p, m, h, d = tot
    print(' all  %9d  %7d  %12d  %8.1f  (%4.1f %% of positions)' % (p, m, h, d, 100.0 * d / max(p, 1)))


if __name__ == '__main__':
    main()
