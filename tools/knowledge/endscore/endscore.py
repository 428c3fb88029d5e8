#!/usr/bin/env python3
"""Finished strong games scored, and what the players' edge endgame moves
were worth in points: the evidence the endgame database's values need.

    endscore.py score --games DIR --month M [--month M ...] --engine GTP
                      [--count N] [--min-moves N] [--seed S] [--chunk K/N]
                      [--skip-scored FILE.jsonl ...] --out FILE.jsonl
    endscore.py values FILE.jsonl ... --games DIR [--from-move N]
                      [--month M ...] [--min-support N] [--width 3|5]
                      --out FILE.txt
    endscore.py entries VALUES.txt [--min-support N] [--min-value V]
                      [--max-value V] [--hand DB [--hand-edge-only]]
                      [--first N] [--engine GTP] --out FILE.db

The games record no results and many end by resignation, so `score`
replays each sampled game to its last move on the driver, asks it which
stones are dead (`final_status_list dead`), and counts the area: a living
stone and an empty region that only one colour borders (dead stones taken
off) belong to that colour, anything else to no one.  A game counts as
played out when the empty points that belong to no one are at most
--max-neutral (default 6) and no such region is larger than 3 points: a
resigned game leaves open regions both colours border.  Each output line
is one game: its month and number in the file, its length, whether it is
played out, the neutral count, the area margin (Black minus White, komi
not counted), and the owner of every point ('X' Black, 'O' White, '.'
no one; rows from the top, as SGF writes them).

`values` reads the played-out games of score's files and replays them in
Python.  For every move from --from-move on that is played on the first
or second line, it takes the local shape: the window --width (3) points
wide around the move from the edge line to one line above the move (the
edge at the bottom, the mover's stones O, the opponent's X, off the board
'#'), folded with its mirror image.  The move's local outcome is the
final owners of the 5 x 4 window above the edge around the move: the
mover's points minus the opponent's.  For a shape S the difference between the mover playing its
point first and the opponent playing it first is

    swing(S) = mean outcome where the mover played S
             + mean outcome where the mover played S with colours swapped

(in the second case the opponent of S's mover played the point; its
outcome, seen from S's mover, is the negated mean).  Shapes seen at least
--min-support times both ways are listed with both supports and their
swing in points, the largest support first.  The outcome counts only the
window, so a move whose effect reaches further (a ladder, a group's life)
is measured short.

`entries` writes the shapes of a `values` output with enough support as
endgame database entries (README: which, and with what value).

The held-out month (2010-06) is refused: nothing derived here may read
it.
"""
import argparse
import json
import lzma
import os
import random
import shlex
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'harness', 'gtp'))
from games19 import neighbours, play, read_moves  # noqa: E402

HELD_OUT = '2010-06'
SIZE = 19
LETTERS = 'ABCDEFGHJKLMNOPQRST'


def parse_game(line):
    """The moves of one games19 line as (colour 'X'/'O', (col, row)) with
    row 0 at the top, or (colour, None) for a pass."""
    return [('X' if c == 'B' else 'O', xy) for c, xy in read_moves(line)]


def gtp_point(xy):
    return '%s%d' % (LETTERS[xy[0]], SIZE - xy[1])


def from_gtp(v):
    return (LETTERS.index(v[0].upper()), SIZE - int(v[1:]))


def area_owners(board, dead):
    """Owner of every point: the stone's colour unless it is in DEAD (a set
    of points), an empty region's only bordering colour, else '.'.  Also
    the sizes of the regions that belong to no one."""
    grid = [[board[y][x] if (x, y) not in dead else '.' for x in range(SIZE)]
            for y in range(SIZE)]
    owner = [row[:] for row in grid]
    seen = set()
    neutral = []
    for y in range(SIZE):
        for x in range(SIZE):
            if grid[y][x] != '.' or (x, y) in seen:
                continue
            region, border, todo = [], set(), [(x, y)]
            while todo:
                p = todo.pop()
                if p in seen:
                    continue
                seen.add(p)
                region.append(p)
                for q in neighbours(*p):
                    v = grid[q[1]][q[0]]
                    if v == '.':
                        todo.append(q)
                    else:
                        border.add(v)
            who = border.pop() if len(border) == 1 else '.'
            if who == '.':
                neutral.append(len(region))
            for px, py in region:
                owner[py][px] = who
    return owner, neutral


def month_games(games_dir, month):
    """(game number, game line) of a month's file; the held-out month
    stops the tool."""
    if month == HELD_OUT:
        sys.exit('the held-out month %s is never read here' % HELD_OUT)
    with lzma.open(os.path.join(games_dir, '%s.txt.xz' % month), 'rt') as f:
        yield from enumerate(f)


def sample_games(games_dir, months, count, min_moves, seed):
    games = []
    for month in months:
        for k, line in month_games(games_dir, month):
            if line.count(';') >= min_moves:
                games.append((month, k, line))
    random.Random(seed).shuffle(games)
    return games[:count]


def score(args):
    from gtp_client import Engine
    games = sample_games(args.games, args.month, args.count, args.min_moves, args.seed)
    done = set()
    for path in args.skip_scored or []:
        with open(path) as f:
            done.update((r['month'], r['game']) for r in map(json.loads, filter(str.strip, f)))
    games = [g for g in games if g[:2] not in done]
    k, n = (int(v) for v in args.chunk.split('/'))
    eng = Engine(shlex.split(args.engine))
    eng.cmd('boardsize 19')
    eng.cmd('komi 6.5')
    with open(args.out, 'w') as out:
        for idx, (month, num, line) in enumerate(games):
            if idx % n != k:
                continue
            moves = parse_game(line)
            eng.cmd('clear_board')
            board = [['.'] * SIZE for _ in range(SIZE)]
            for col, xy in moves:
                eng.cmd('play %s %s' % ('b' if col == 'X' else 'w',
                                        'pass' if xy is None else gtp_point(xy)))
                if xy is not None:
                    play(board, xy, col)
            dead = {from_gtp(v) for v in eng.cmd('final_status_list dead').split()}
            owner, neutral = area_owners(board, dead)
            flat = [c for row in owner for c in row]
            rec = {
                'month': month, 'game': num, 'moves': len(moves),
                'played_out': sum(neutral) <= args.max_neutral and max(neutral, default=0) <= 3,
                'neutral': sum(neutral),
                'margin': flat.count('X') - flat.count('O'),
                'owner': '/'.join(''.join(row) for row in owner),
            }
            out.write(json.dumps(rec) + '\n')
            out.flush()


# The local outcome of an edge move: the final owners of rows 0..3 above
# the edge (row 0 the edge line), columns -2..2 around the move.
OUTCOME_W, OUTCOME_H = 5, 4


def to_edge_frame(xy):
    """The transforms that put an edge within two lines of XY at the
    bottom, nearest edge first: functions (dx, dh) -> board point, dx along
    the edge and dh up from the point (a corner point has two)."""
    x, y = xy
    last = SIZE - 1
    frames = []
    if y >= last - 1:
        frames.append((last - y, lambda dx, dh: (x + dx, y - dh)))
    if y <= 1:
        frames.append((y, lambda dx, dh: (x - dx, y + dh)))
    if x <= 1:
        frames.append((x, lambda dx, dh: (x + dh, y + dx)))
    if x >= last - 1:
        frames.append((last - x, lambda dx, dh: (x - dh, y - dx)))
    frames.sort(key=lambda f: f[0])
    return [f for _, f in frames]


def edge_line(xy):
    x, y = xy
    return min(x, y, SIZE - 1 - x, SIZE - 1 - y)


def local_shape(board, xy, mover, frame, width=3):
    """The shape key around XY seen from MOVER, folded with its mirror:
    WIDTH points along the edge, from the edge line to one line above the
    move (two rows for a first-line move, three for a second-line one)."""
    line = edge_line(xy)
    height = line + 2
    rows = []
    for h in range(height):
        row = ''
        for dx in range(-(width // 2), width // 2 + 1):
            px, py = frame(dx, h - line)
            if not (0 <= px < SIZE and 0 <= py < SIZE):
                row += '#'
                continue
            v = board[py][px]
            row += '.' if v == '.' else ('O' if v == mover else 'X')
        rows.append(row)
    key = '/'.join(rows)
    mirror = '/'.join(r[::-1] for r in rows)
    return '%d:%s' % (line, min(key, mirror))


def swap_colours(key):
    return key.translate(str.maketrans('XO', 'OX'))


def local_outcome(owner, xy, mover, frame):
    line = edge_line(xy)
    total = 0
    for h in range(OUTCOME_H):
        for dx in range(-(OUTCOME_W // 2), OUTCOME_W // 2 + 1):
            px, py = frame(dx, h - line)
            if 0 <= px < SIZE and 0 <= py < SIZE:
                v = owner[py][px]
                total += 1 if v == mover else (-1 if v != '.' else 0)
    return total


def collect(records, games_dir, from_move, width=3):
    """Outcomes by shape key over the played-out games of RECORDS."""
    lines = {}
    for rec in records:
        lines.setdefault(rec['month'], set()).add(rec['game'])
    texts = {}
    for month, nums in lines.items():
        for k, line in month_games(games_dir, month):
            if k in nums:
                texts[(month, k)] = line
    outcomes = {}
    for rec in records:
        owner = [list(r) for r in rec['owner'].split('/')]
        for _, col, xy, frame, key in edge_plays(texts[(rec['month'], rec['game'])],
                                                 from_move, width):
            outcomes.setdefault(key, []).append(local_outcome(owner, xy, col, frame))
    return outcomes


def edge_plays(line, from_move, width=3):
    """The plays of a game line onto an empty point of the first two lines,
    from move FROM_MOVE on: (move number, mover, point, frame, shape key),
    the key read in the nearest edge's frame before the stone is played."""
    board = [['.'] * SIZE for _ in range(SIZE)]
    for num, (col, xy) in enumerate(parse_game(line), 1):
        if xy is not None and num >= from_move and edge_line(xy) <= 1 \
                and board[xy[1]][xy[0]] == '.':
            frame = to_edge_frame(xy)[0]
            yield num, col, xy, frame, local_shape(board, xy, col, frame, width)
        if xy is not None:
            play(board, xy, col)


def swings(outcomes, min_support):
    """(key, support, swapped support, swing) of every shape seen at least
    MIN_SUPPORT times both ways, each shape once (a shape that is its own
    swap counts its outcomes once on each side)."""
    rows = []
    done = set()
    for key, here in outcomes.items():
        other = swap_colours(key)
        if key in done:
            continue
        done.update((key, other))
        there = outcomes.get(other, [])
        if len(here) < min_support or len(there) < min_support:
            continue
        s = statistics.mean(here) + statistics.mean(there)
        rows.append((key, len(here), len(there), s))
        if other != key:
            rows.append((other, len(there), len(here), s))
    rows.sort(key=lambda r: (-min(r[1], r[2]), -r[1], r[0]))
    return rows


def values(args):
    records = []
    for path in args.scored:
        with open(path) as f:
            records += [json.loads(l) for l in f if l.strip()]
    if args.month:
        records = [r for r in records if r['month'] in args.month]
    kept = [r for r in records if r['played_out']]
    outcomes = collect(kept, args.games, args.from_move, args.width)
    rows = swings(outcomes, args.min_support)
    with open(args.out, 'w') as out:
        out.write('# Edge endgame shapes and their swing in points, written by\n')
        out.write('# tools/knowledge/endscore/endscore.py values (see its README):\n')
        out.write('#   endscore.py values %s --from-move %d --min-support %d --width %d%s\n'
                  % (' '.join(os.path.basename(p) for p in args.scored),
                     args.from_move, args.min_support, args.width,
                     ''.join(' --month ' + m for m in args.month or [])))
        months = sorted({r['month'] for r in records})
        out.write('# from %d scored games of %s, %d of them played out; %d edge moves\n'
                  % (len(records), ', '.join(months), len(kept),
                     sum(len(v) for v in outcomes.values())))
        out.write('# key: line of the move (0 first line), then the window %d wide from the\n'
                  % args.width)
        out.write('# edge line to one line above the move, rows from the edge up, O the\n')
        out.write('# mover, X the opponent, # off the board; the move is the middle point\n')
        out.write('# of the row of its line.  n: moves played in this\n')
        out.write('# shape, n_swap: in its colour-swapped shape; swing: points the move is\n')
        out.write('# worth against the opponent playing there first (5 x 4 window).\n')
        out.write('# key\tn\tn_swap\tswing\n')
        for key, n, m, s in rows:
            out.write('%s\t%d\t%d\t%.2f\n' % (key, n, m, s))


def entry_rows(key):
    """The diagram rows of KEY, top row first, the move drawn '*'."""
    line, body = key.split(':')
    rows = body.split('/')
    line = int(line)
    mid = len(rows[0]) // 2
    rows[line] = rows[line][:mid] + '*' + rows[line][mid + 1:]
    return rows[::-1]


def entry(name, key, n, m, swing, games, months, from_move, example=None, driver=None):
    """One database entry for the shape KEY; its minimum territorial value
    is half the swing: the move's gain over a position that either side
    may play first."""
    rows = entry_rows(key)
    labels = list(rows)
    anchor = next((colour for colour in 'OX' if any(colour in r for r in rows)))
    for i, r in enumerate(labels):
        if anchor in r:
            labels[i] = r.replace(anchor, 'A', 1)
            break
    width = len(rows[0])
    text = ['pattern %s' % name,
            'class OWN_NOT_DEAD OPP_NOT_DEAD EXPAND_TERRITORY']
    if all(r == r[::-1] for r in rows):
        # Its own mirror image along the edge: the four turns find it once
        # at its move, all eight orientations twice.
        text.append('symmetry 4')
    text += ['attr min_territory %.1f' % (swing / 2),
            'anchor A',
            'diagram']
    text += ['%s  %s' % (r, l) for r, l in zip(rows, labels)]
    text.append('-' * width)
    text.append('# Support: played %d times in this shape, %d times by the opponent in it'
                % (n, m))
    text.append('# (colours swapped), from move %d on in %d played-out games of %s;'
                % (from_move, games, months))
    text.append('# swing against the opponent playing it first %.2f points.' % swing)
    if driver:
        text.append('# The driver counts it worth %s points (median of %d plays in the'
                    % (driver[1], driver[0]))
        text.append('# games, its influence score after either side plays the point).')
    text.append('constraint territory(*) != O')
    if example is None:
        example = example_rows(rows, None)
    if example != example_rows(rows, None):
        text.append('# Example with stones beside or above the shape: on its own it is not')
        text.append('# a position where the entry fires.')
    text.append('example')
    text += example
    text.append('-' * (width + 4))
    return '\n'.join(text) + '\n'


def example_rows(rows, engine):
    """The example of the diagram ROWS (top row first, the move '*'): the
    diagram with two columns on each side, as the build places it at the
    bottom edge of an empty board.  Without ENGINE (a gtp_client Engine)
    those columns are empty.  With it, the example must be a position
    where the entry fires (fires_in); the bare diagram often is not: its
    lone stones are judged dead or critical, or its move point is already
    O's territory.  Then the side columns are filled (with X, with O, or
    by carrying each row's outer point outwards), and the top row may be
    repeated upwards, fewest added stones first; the first example where
    the entry fires is kept.  None when no such example is found."""
    bare = ['..%s..' % r.replace('*', '.') for r in rows]
    if engine is None:
        return bare
    mrow = next(i for i, r in enumerate(rows) if '*' in r)
    mcol = rows[mrow].index('*') + 2

    def side(kind, row, j):
        return row[j] * 2 if kind == 'carry' else kind

    candidates = []
    for up in range(3):
        for left in ('..', 'carry', 'XX', 'OO'):
            for right in ('..', 'carry', 'XX', 'OO'):
                ex = [side(left, r, 2) + r[2:-2] + side(right, r, -3) for r in bare]
                ex = [ex[0]] * up + ex
                added = sum(r.count('X') + r.count('O') for r in ex) \
                    - sum(r.count('X') + r.count('O') for r in bare)
                candidates.append((added, ex))
    candidates.sort(key=lambda c: c[0])
    seen = set()
    for _, ex in candidates:
        if tuple(ex) in seen:
            continue
        seen.add(tuple(ex))
        if fires_in(engine, ex, rows, len(ex) - len(rows) + mrow, mcol):
            return ex
    return None


def fires_in(engine, example, rows, mrow, mcol):
    """Whether an entry with the diagram ROWS fires at (MROW, MCOL) of
    EXAMPLE, set at the bottom edge of an empty board as the build does:
    no stone of the diagram is captured, O's are neither dead nor critical
    and X's are not dead (what the entry's class asks), and the initial
    influence with Black to move (what territory(*) reads for White) does
    not count the move point as White's territory."""
    top = SIZE - len(example)
    left = (SIZE - len(example[0])) // 2
    engine.cmd('clear_board')
    for i, r in enumerate(example):
        for j, c in enumerate(r):
            if c in 'XO':
                engine.cmd('play %s %s' % ('b' if c == 'X' else 'w',
                                           gtp_point((left + j, top + i))))
    base = mrow - next(i for i, r in enumerate(rows) if '*' in r)
    for i, r in enumerate(rows):
        for j, c in enumerate(r):
            if c not in 'XO':
                continue
            try:
                status = engine.cmd('dragon_status %s' % gtp_point(
                    (left + 2 + j, top + base + i))).split()[0]
            except RuntimeError:
                return False
            if status == 'dead' or (c == 'O' and status == 'critical'):
                return False

    def at(field):
        board = engine.cmd('initial_influence black ' + field).strip().split('\n')
        return float(board[top + mrow].split()[left + mcol])
    return not (at('white_influence') > 0 and at('black_influence') == 0
                and at('territory_value') > 0.95)


def hand_diagrams(path):
    """(name, rows, on_edge) of every entry of a database source: the
    diagram's left half, and whether its last row lies on the board's
    edge."""
    out = []
    name, rows, in_diagram = None, [], False
    with open(path) as f:
        for line in f:
            line = line.rstrip('\n')
            if line.startswith('pattern '):
                name, rows, in_diagram = line.split()[1], [], False
            elif line == 'diagram':
                in_diagram = True
            elif in_diagram:
                left = line.split('  ')[0]
                if left.startswith('-') or left.startswith('+'):
                    out.append((name, rows, True))
                    in_diagram = False
                elif not left or any(c not in '.?OXox*|' for c in left):
                    out.append((name, rows, False))
                    in_diagram = False
                else:
                    rows.append(left)
    return out


COMPATIBLE = {'?': '.OX', '.': '.', 'O': 'O', 'X': 'X', 'o': '.O', 'x': '.X', '*': '.'}


def overlaps(key, rows, on_edge):
    """Whether the hand-written diagram ROWS can match where the shape KEY
    does, with the same move: every point both show agrees."""
    line, body = key.split(':')
    line = int(line)
    mined = body.split('/')
    r0 = next(r for r, row in enumerate(rows) if '*' in row)
    c0 = rows[r0].index('*')
    if on_edge and len(rows) - 1 - r0 != line:
        return False
    orients = [(1, 0, 0, 1), (-1, 0, 0, 1)]
    if not on_edge:
        orients += [(1, 0, 0, -1), (-1, 0, 0, -1), (0, 1, 1, 0), (0, -1, 1, 0),
                    (0, 1, -1, 0), (0, -1, -1, 0)]
    for a, b, c, d in orients:
        ok = True
        for h, row in enumerate(mined):
            for i, m in enumerate(row):
                dx, dh = i - len(row) // 2, h - line
                r = r0 - (c * dx + d * dh)
                col = c0 + (a * dx + b * dh)
                if 0 <= r < len(rows) and 0 <= col < len(rows[r]):
                    if m not in COMPATIBLE.get(rows[r][col], ''):
                        ok = False
        if ok:
            return True
    return False


def candidates(values_path, min_support, min_value, max_value):
    """(head lines, rows) of a `values` output: the rows (key, n, n_swap,
    swing) that may become entries: a stone of each colour, no board side,
    seen at least MIN_SUPPORT times both ways, half the swing within the
    value range."""
    with open(values_path) as f:
        lines = f.read().split('\n')
    head = [l for l in lines if l.startswith('#')]
    rows = []
    for l in lines:
        if not l or l.startswith('#'):
            continue
        key, n, m, swing = l.split('\t')
        n, m, swing = int(n), int(m), float(swing)
        body = key.split(':')[1]
        if '#' in body or 'O' not in body or 'X' not in body:
            continue
        if min(n, m) < min_support or not min_value <= swing / 2 <= max_value:
            continue
        rows.append((key, n, m, swing))
    return head, rows


def white_score(text):
    """The points of a driver's score text ('W+3.5', 'B+1.0', '0') for White."""
    text = text.split()[0]
    return 0.0 if text == '0' else float(text[2:]) * (1 if text[0] == 'W' else -1)


def engine_swing(engine, owner, xy):
    """The driver's own count of what OWNER's move at XY is worth: its
    influence score (territory and prisoners) after OWNER plays there,
    against the score after the opponent plays there, seen from OWNER.
    Each score is the mean of the two with either colour to move: the
    initial influence favours the colour to move by far more than a small
    move is worth.  None when either move is illegal."""
    colour = {'X': 'b', 'O': 'w'}
    other = 'O' if owner == 'X' else 'X'
    point = gtp_point(xy)
    scores = []
    for first in (owner, other):
        try:
            engine.cmd('play %s %s' % (colour[first], point))
        except RuntimeError:
            return None
        scores.append(sum(white_score(engine.cmd('influence_score ' + c))
                          for c in 'bw') / 2)
        engine.cmd('undo')
    swing = scores[0] - scores[1]
    return swing if owner == 'O' else -swing


def agree_samples(games_dir, months, keys, per_shape, from_move):
    """Up to PER_SHAPE plays for each shape of KEYS, half of them where
    the shape's mover played its point and half where the opponent took
    it first: (month, game number, move number, key, owner, point), the
    games in file order, one play per game and shape."""
    wanted = {(k, kind): per_shape // 2 for k in keys for kind in ('played', 'taken')}
    for month in months:
        for k, line in month_games(games_dir, month):
            if not any(wanted.values()):
                return
            seen = set()
            for num, col, xy, _, key in edge_plays(line, from_move):
                other = 'O' if col == 'X' else 'X'
                for kind, shape, owner in (('played', key, col),
                                           ('taken', swap_colours(key), other)):
                    if wanted.get((shape, kind)) and shape not in seen:
                        wanted[(shape, kind)] -= 1
                        seen.add(shape)
                        yield month, k, num, shape, owner, xy, line
                        break


def agree(args):
    """The driver's own value of each candidate shape at its plays in
    games it never valued, beside the value the finished games give."""
    from gtp_client import Engine
    head, rows = candidates(args.values, args.min_support, args.min_value, args.max_value)
    k, n = (int(v) for v in args.chunk.split('/'))
    rows = [r for i, r in enumerate(rows) if i % n == k]
    keys = {r[0] for r in rows}
    engine = Engine(shlex.split(args.engine))
    engine.cmd('boardsize %d' % SIZE)
    engine.cmd('komi 0')
    found = {k: [] for k in keys}
    current = None
    for month, k, num, key, owner, xy, line in agree_samples(
            args.games, args.month, keys, args.per_shape, args.from_move):
        if current != (month, k):
            current, played = (month, k), 0
            moves = parse_game(line)
            engine.cmd('clear_board')
        try:
            while played < num - 1:
                col, p = moves[played]
                engine.cmd('play %s %s' % ('b' if col == 'X' else 'w',
                                           'pass' if p is None else gtp_point(p)))
                played += 1
        except RuntimeError:
            continue
        s = engine_swing(engine, owner, xy)
        if s is not None:
            found[key].append((s / 2, '%s#%d@%d' % (month, k, num)))
    with open(args.out, 'w') as out:
        out.write('# The driver\'s own value of candidate edge shapes, written by\n')
        out.write('# tools/knowledge/endscore/endscore.py agree (see its README):\n')
        out.write('#   endscore.py agree %s --min-support %d --per-shape %d --from-move %d%s\n'
                  % (os.path.basename(args.values), args.min_support, args.per_shape,
                     args.from_move, ''.join(' --month ' + m for m in args.month)
                     + ('' if args.chunk == '0/1' else ' --chunk ' + args.chunk)))
        out.write('#   driver: %s\n' % os.path.basename(shlex.split(args.engine)[0]))
        out.write('# For each shape, at its plays from move %d on (the games in file order,\n'
                  % args.from_move)
        out.write('# one play a game, half where its mover played the point, half where\n')
        out.write('# the opponent took it first), the driver\'s influence score after the\n')
        out.write('# mover plays the point against after the opponent plays it, halved:\n')
        out.write('# what the driver counts the move worth.  value: half the swing of\n')
        out.write('# the finished games (the entry\'s minimum territorial value).\n')
        out.write('# agree: at least %d plays, the median above zero, and the median\n'
                  % args.min_plays)
        out.write('# within a factor %g of the value or within %g point of it.\n'
                  % (args.factor, args.slack))
        out.write('# key\tvalue\tplays\tmedian\tmean\tagree\texample\n')
        for key, n, m, swing in rows:
            vals = sorted(v for v, _ in found[key])
            value = swing / 2
            if vals:
                med = statistics.median(vals)
                ok = (len(vals) >= args.min_plays and med > 0
                      and (value / args.factor <= med <= value * args.factor
                           or abs(med - value) <= args.slack))
                ex = min(found[key], key=lambda f: abs(f[0] - med))[1]
                out.write('%s\t%.2f\t%d\t%.2f\t%.2f\t%s\t%s\n'
                          % (key, value, len(vals), med, statistics.mean(vals),
                             'yes' if ok else 'no', ex))
            else:
                out.write('%s\t%.2f\t0\t-\t-\tno\t-\n' % (key, value))


def agreement(path, floor_only=False, min_plays=8, factor=2.0, slack=1.0):
    """key -> (plays, the driver's median value, agrees) of an `agree` output
    (several chunks' outputs may be joined in one file).  With FLOOR_ONLY a
    shape agrees also where the driver counts more than the games: the
    entry's value is a minimum, which the driver's own count then exceeds,
    so only a value above the driver's count (beyond the factor and the
    slack) is a disagreement."""
    out = {}
    with open(path) as f:
        for l in f:
            if l.startswith('#') or not l.strip():
                continue
            key, value, plays, med, _, ok, _ = l.rstrip('\n').split('\t')
            ok = ok == 'yes'
            if floor_only and med != '-':
                v, m = float(value), float(med)
                ok = int(plays) >= min_plays and m > 0 and (m >= v / factor
                                                            or abs(m - v) <= slack)
            out[key] = (int(plays), med, ok)
    return out


def entries(args):
    head, rows = candidates(args.values, args.min_support, args.min_value, args.max_value)
    games = int(next(l for l in head if l.startswith('# from ')).split(' of them')[0]
                .split(', ')[-1].split()[0])
    months = next(l for l in head if l.startswith('# from ')).split(' games of ')[1] \
        .split(', ' + str(games))[0].split(', ')
    months = months[0] if len(months) == 1 else '%s to %s' % (months[0], months[-1])
    from_move = int(head[2].split('--from-move ')[1].split()[0])
    hand = [h for h in (hand_diagrams(args.hand) if args.hand else [])
            if h[2] or not args.hand_edge_only]
    left_out = []
    for row in list(rows):
        names = [name for name, d, edge in hand if overlaps(row[0], d, edge)]
        if names:
            rows.remove(row)
            left_out.append('%s (%s)' % (row[0], ' '.join(names)))
    driver, disagree = {}, []
    if args.agree:
        driver = agreement(args.agree, args.floor_only)
        disagree = ['%s %s' % (r[0], driver[r[0]][1] if r[0] in driver else '-')
                    for r in rows if not driver.get(r[0], (0, 0, False))[2]]
        rows = [r for r in rows if driver.get(r[0], (0, 0, False))[2]]
    examples, no_example = {}, []
    if args.engine:
        from gtp_client import Engine
        engine = Engine(shlex.split(args.engine))
        engine.cmd('boardsize %d' % SIZE)
        for row in list(rows):
            examples[row[0]] = example_rows(entry_rows(row[0]), engine)
            if examples[row[0]] is None:
                rows.remove(row)
                no_example.append(row[0])
    with open(args.out, 'w') as out:
        out.write('database endpat\n')
        out.write('# Edge endgame shapes valued from finished strong games, written by\n')
        out.write('# tools/knowledge/endscore/endscore.py (see its README):\n')
        out.write('#   endscore.py entries VALUES --min-support %d --min-value %g --max-value %g\n'
                  % (args.min_support, args.min_value, args.max_value))
        out.write('# VALUES: %s\n' % head[2].lstrip('# ').strip())
        out.write('# %s\n' % head[3].lstrip('# ').strip())
        out.write('# An entry is a shape with a stone of each colour, no board side in\n')
        out.write('# it, seen at least %d times both ways (the mover playing it, and the\n'
                  % args.min_support)
        out.write('# opponent playing it with the colours swapped).  Its swing is the mean\n')
        out.write('# final outcome of the 5 x 4 window (the mover\'s points minus the\n')
        out.write('# opponent\'s) where the mover played, plus the mean where the opponent\n')
        out.write('# played it (seen from there); its minimum territorial value is half\n')
        out.write('# the swing, what the move gains over a position either side may play\n')
        out.write('# first (kept from %g to %g).\n' % (args.min_value, args.max_value))
        out.write('# Every entry is kept off points that are already the mover\'s\n')
        out.write('# territory (constraint territory(*) != O): the players took the\n')
        out.write('# shape where it still gained, and there it gains nothing.\n')
        if args.engine:
            out.write('# Every example is a position where its entry fires, checked on the\n')
            out.write('# driver (--engine): no stone of the shape dead (nor O\'s critical),\n')
            out.write('# the move point not O\'s territory.  Where the bare shape is not such\n')
            out.write('# a position, stones stand beside or above it.  Left out, no such\n')
            out.write('# example found among those tried (%d shapes):\n' % len(no_example))
            for k in range(0, len(no_example), 4):
                out.write('#   %s\n' % ', '.join(no_example[k:k + 4]))
        if args.hand:
            out.write('# Left out where a hand-written %sentry of %s can match\n'
                      % ('edge ' if args.hand_edge_only else '', os.path.basename(args.hand)))
            out.write('# with the same move (it keeps its reading there): %d shapes,\n'
                      % len(left_out))
            for k in range(0, len(left_out), 3):
                out.write('#   %s\n' % ', '.join(left_out[k:k + 3]))
        if args.agree:
            out.write('# Kept only where the driver\'s own count agrees (%s, see\n'
                      % os.path.basename(args.agree))
            if args.floor_only:
                out.write('# endscore.py agree; --floor-only: the value, a minimum, is not\n')
                out.write('# above the driver\'s count beyond a factor 2 and 1 point): left\n')
                out.write('# out, %d shapes (the driver\'s median value):\n' % len(disagree))
            else:
                out.write('# endscore.py agree): left out, %d shapes (its median value):\n'
                          % len(disagree))
            for k in range(0, len(disagree), 4):
                out.write('#   %s\n' % ', '.join(disagree[k:k + 4]))
        out.write('# %d entries.\n' % len(rows))
        for k, (key, n, m, swing) in enumerate(rows):
            out.write('\n' + entry('EE%d' % (args.first + k), key, n, m, swing,
                                    games, months, from_move, examples.get(key),
                                    driver.get(key)))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    sub = ap.add_subparsers(dest='what', required=True)
    s = sub.add_parser('score')
    s.add_argument('--games', required=True)
    s.add_argument('--month', action='append', required=True)
    s.add_argument('--engine', required=True)
    s.add_argument('--count', type=int, default=400)
    s.add_argument('--min-moves', type=int, default=200)
    s.add_argument('--max-neutral', type=int, default=6)
    s.add_argument('--seed', type=int, default=1)
    s.add_argument('--chunk', default='0/1')
    s.add_argument('--skip-scored', action='append',
                   help='a file of earlier scores whose games are not scored again '
                   '(again for more)')
    s.add_argument('--out', required=True)
    v = sub.add_parser('values')
    v.add_argument('scored', nargs='+')
    v.add_argument('--games', required=True)
    v.add_argument('--from-move', type=int, default=150)
    v.add_argument('--month', action='append',
                   help='only the games of this month (again for more); all by default')
    v.add_argument('--min-support', type=int, default=20)
    v.add_argument('--width', type=int, default=3, choices=(3, 5))
    v.add_argument('--out', required=True)
    e = sub.add_parser('entries')
    e.add_argument('values')
    e.add_argument('--min-support', type=int, default=30)
    e.add_argument('--min-value', type=float, default=0.25)
    e.add_argument('--max-value', type=float, default=8.0)
    e.add_argument('--first', type=int, default=2001)
    e.add_argument('--hand', help='the hand-written source of the table, whose '
                   'entries keep their places')
    e.add_argument('--hand-edge-only', action='store_true',
                   help='only the hand-written entries drawn at the edge')
    e.add_argument('--engine', help='the driver that checks each example: an '
                   'example whose move point is already O\'s territory gets X\'s '
                   'stones beside it')
    e.add_argument('--agree', help='an `agree` output: only the shapes whose value '
                   'the driver agrees with')
    e.add_argument('--floor-only', action='store_true',
                   help='with --agree: a shape the driver values higher still agrees')
    e.add_argument('--out', required=True)
    a = sub.add_parser('agree')
    a.add_argument('values')
    a.add_argument('--games', required=True)
    a.add_argument('--month', action='append', required=True)
    a.add_argument('--engine', required=True)
    a.add_argument('--min-support', type=int, default=30)
    a.add_argument('--min-value', type=float, default=0.25)
    a.add_argument('--max-value', type=float, default=8.0)
    a.add_argument('--per-shape', type=int, default=20)
    a.add_argument('--from-move', type=int, default=150)
    a.add_argument('--min-plays', type=int, default=8)
    a.add_argument('--factor', type=float, default=2.0)
    a.add_argument('--slack', type=float, default=1.0)
    a.add_argument('--chunk', default='0/1', help='K/N: only every Nth shape from the Kth')
    a.add_argument('--out', required=True)
    args = ap.parse_args()
    {'score': score, 'values': values, 'entries': entries,
     'agree': agree}[args.what](args)


if __name__ == '__main__':
    main()
