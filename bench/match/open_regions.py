#!/usr/bin/env python3
"""Passes made while the board is still open, in match records.

    open_regions.py GAME.sgf ...

Replays each record (the moves of gomatch's --sgf output) and reports every
pass played while an open region exists: a connected set of more than 4
empty points none of which touches a stone.  The last line counts the
records that end with such a region and the passes made while one existed.
"""
import re
import sys


def open_region_sizes(board, n):
    seen = set()
    sizes = []
    for p in range(n * n):
        if p in seen or board[p] != '.':
            continue
        stack, region, touches = [p], [], False
        seen.add(p)
        while stack:
            q = stack.pop()
            region.append(q)
            r, c = divmod(q, n)
            for rr, cc in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)):
                if 0 <= rr < n and 0 <= cc < n:
                    s = rr * n + cc
                    if board[s] != '.':
                        touches = True
                    elif s not in seen:
                        seen.add(s)
                        stack.append(s)
        # only the points that touch no stone count
        inner = [q for q in region if all(
            board[rr * n + cc] == '.'
            for rr, cc in ((q // n + 1, q % n), (q // n - 1, q % n), (q // n, q % n + 1), (q // n, q % n - 1))
            if 0 <= rr < n and 0 <= cc < n)]
        sizes.extend(component_sizes(inner, n))
    return sizes


def component_sizes(points, n):
    left = set(points)
    out = []
    while left:
        stack = [left.pop()]
        size = 0
        while stack:
            q = stack.pop()
            size += 1
            r, c = divmod(q, n)
            for s in ((r + 1) * n + c if r + 1 < n else None, (r - 1) * n + c if r > 0 else None,
                      q + 1 if c + 1 < n else None, q - 1 if c > 0 else None):
                if s is not None and s in left:
                    left.remove(s)
                    stack.append(s)
        out.append(size)
    return out


def play(board, n, color, p):
    board[p] = color
    other = 'w' if color == 'b' else 'b'
    r, c = divmod(p, n)
    for rr, cc in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)):
        if 0 <= rr < n and 0 <= cc < n and board[rr * n + cc] == other:
            group, libs = flood(board, n, rr * n + cc)
            if not libs:
                for s in group:
                    board[s] = '.'
    group, libs = flood(board, n, p)
    if not libs:
        for s in group:
            board[s] = '.'


def flood(board, n, p):
    col = board[p]
    group, libs, stack = {p}, set(), [p]
    while stack:
        q = stack.pop()
        r, c = divmod(q, n)
        for rr, cc in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)):
            if 0 <= rr < n and 0 <= cc < n:
                s = rr * n + cc
                if board[s] == '.':
                    libs.add(s)
                elif board[s] == col and s not in group:
                    group.add(s)
                    stack.append(s)
    return group, libs


def main():
    open_end = 0
    open_passes = 0
    for name in sys.argv[1:]:
        text = open(name).read()
        n = int(re.search(r'SZ\[(\d+)\]', text).group(1))
        board = ['.'] * (n * n)
        for col, pt in re.findall(r'A([BW])\[([a-s]{2})\]', text):
            board[(ord(pt[1]) - 97) * n + ord(pt[0]) - 97] = col.lower()
        num = 0
        for col, pt in re.findall(r';([BW])\[([a-s]{0,2})\]', text):
            num += 1
            if pt == '' or pt == 'tt' or (n <= 19 and ord(pt[0]) - 97 >= n):
                sizes = open_region_sizes(board, n)
                big = [s for s in sizes if s > 4]
                if big:
                    open_passes += 1
                    print('%s: move %d %s passes with open regions %s' % (name, num, col, big))
                continue
            play(board, n, col.lower(), (ord(pt[1]) - 97) * n + ord(pt[0]) - 97)
        big = [s for s in open_region_sizes(board, n) if s > 4]
        if big:
            open_end += 1
            print('%s: ends with open regions %s' % (name, big))
    print('%d records, %d end with an open region, %d passes while one existed'
          % (len(sys.argv) - 1, open_end, open_passes))


if __name__ == '__main__':
    main()
