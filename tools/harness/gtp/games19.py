"""The strong players' game files: one game a line, its moves written
`;B[pd];W[dd]...` in SGF coordinates (`[]` or `[tt]` for a pass), and the
replay of those moves with captures, for the scripts that read them."""

SIZE = 19


def read_moves(line):
    """The moves of one line as (colour 'B'/'W', (col, row)) with row 0 at
    the top, or (colour, None) for a pass."""
    moves = []
    for tok in line.strip().split(';'):
        if len(tok) < 3 or tok[1] != '[' or tok[0] not in 'BW':
            continue
        p = tok[2:tok.index(']')]
        if len(p) != 2 or p == 'tt':
            moves.append((tok[0], None))
        else:
            moves.append((tok[0], (ord(p[0]) - 97, ord(p[1]) - 97)))
    return moves


def neighbours(x, y):
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        nx, ny = x + dx, y + dy
        if 0 <= nx < SIZE and 0 <= ny < SIZE:
            yield nx, ny


def play(board, xy, col):
    """Plays COL at XY on BOARD (a list of rows, '.' for an empty point),
    taking off the other colour's strings left without liberties, then the
    mover's own if it has none."""
    x, y = xy
    board[y][x] = col
    for n in list(neighbours(x, y)) + [(x, y)]:
        c = board[n[1]][n[0]]
        if c == '.' or (n == (x, y)) != (c == col):
            continue
        group, libs, todo = set(), False, [n]
        while todo:
            p = todo.pop()
            if p in group:
                continue
            group.add(p)
            for q in neighbours(*p):
                v = board[q[1]][q[0]]
                if v == '.':
                    libs = True
                elif v == c:
                    todo.append(q)
        if not libs:
            for gx, gy in group:
                board[gy][gx] = '.'
