#!/usr/bin/env python3
"""What do the players' moves that get no move reason do?

    noreason.py run --games DIR --engine GTP --month 2010-05 --count N
                    [--seed S] --out F.jsonl DIAG.jsonl ...
    noreason.py report F.jsonl ...

`run` takes the misses of diagnose.py runs (DIAG files, made with the same
--month, --count and --seed) whose player's point had no move reason, sets
each position up on the driver again and asks the engine's own analysis
what the player's move does, before and after playing it:

  cut/connect   two own strings beside or diagonal to the move that could
                be cut apart (`disconnect`) no longer can, or two opponent
                strings that could connect (`connect`) no longer can;
  attack        an opponent dragon with a stone in the 5x5 square around
                the move gets weaker by more than 0.1 (`dragon_data`
                weakness; captured counts as 1);
  defence       an own dragon there gets stronger by more than 0.1 (the
                larger of the two changes decides when both hold);
  open          none of these, and no stone touches the move or its
                diagonals: an extension or approach in open space;
  contact       none of these, with a stone touching the move.

These are the same tests the shape miner (tools/knowledge/shapemine) uses
to give its shapes class bits, so the classes say which kind of entry
would give the point a reason.  Each output line has the class, the two
weakness changes, the line, the distance to the nearest stone and to the
last move, the weakest dragons around and the engine choice's value.
`report` counts the classes with those traits.  Run by hand.
"""
import collections
import json
import os
import shlex
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'harness', 'gtp'))
from gtp_client import Engine  # noqa: E402
from games19 import neighbours, play  # noqa: E402
import predict  # noqa: E402

SIZE = 19
L = predict.LETTERS


def xy(v):
    v = v.upper()
    return L.index(v[0]), int(v[1:]) - 1


def name(p):
    return '%s%d' % (L[p[0]], p[1] + 1)


def string(b, p):
    """The points of the string at P on board B (point -> colour)."""
    c = b[p]
    seen = set()
    todo = [p]
    while todo:
        q = todo.pop()
        if q not in seen:
            seen.add(q)
            todo.extend(n for n in neighbours(*q) if b.get(n) == c and n not in seen)
    return seen


def board(moves):
    """The board after MOVES ((colour, vertex) pairs), captures taken off,
    as point -> colour."""
    rows = [['.'] * SIZE for _ in range(SIZE)]
    for c, m in moves:
        if m != 'pass':
            play(rows, xy(m), c)
    return {(x, y): rows[y][x] for y in range(SIZE) for x in range(SIZE)
            if rows[y][x] != '.'}


def dragon(eng, p):
    out = {}
    for line in eng.cmd('dragon_data %s' % name(p)).splitlines():
        parts = line.split(None, 1)
        if len(parts) == 2:
            out[parts[0]] = parts[1].strip()
    return out


def linked(eng, command, pair):
    """The connection reading's answer for two strings: non-zero = it works."""
    try:
        return eng.cmd('%s %s %s' % (command, name(pair[0]), name(pair[1]))).split()[0] != '0'
    except RuntimeError:
        return False


def classify(eng, before, col, mv):
    """The record of what MV by COL does after the moves BEFORE (set up)."""
    b = board(before)
    p = xy(mv)
    window = [(p[0] + dx, p[1] + dy) for dx in range(-2, 3) for dy in range(-2, 3)
              if 0 <= p[0] + dx < SIZE and 0 <= p[1] + dy < SIZE]
    dragons = {}
    for q in window:
        if q in b:
            d = dragon(eng, q)
            dragons.setdefault(d['origin'], {'color': b[q], 'stone': q,
                                             'before': float(d['weakness'])})
    own, opp = [], []
    for q in window:
        if q in b and max(abs(q[0] - p[0]), abs(q[1] - p[1])) <= 1:
            s = frozenset(string(b, q))
            lst = own if b[q] == col else opp
            if s not in lst:
                lst.append(s)
    pairs_own = [(min(a), min(c)) for i, a in enumerate(own) for c in own[i + 1:]]
    pairs_opp = [(min(a), min(c)) for i, a in enumerate(opp) for c in opp[i + 1:]]
    cuttable = [pr for pr in pairs_own if linked(eng, 'disconnect', pr)]
    joinable = [pr for pr in pairs_opp if linked(eng, 'connect', pr)]
    eng.cmd('play %s %s' % (col, mv))
    connects = sum(not linked(eng, 'disconnect', pr) for pr in cuttable)
    cuts = sum(not linked(eng, 'connect', pr) for pr in joinable)
    attack = defence = 0.0
    for d in dragons.values():
        try:
            after = float(dragon(eng, d['stone'])['weakness'])
        except (RuntimeError, KeyError):
            after = 1.0          # the stone was captured
        if d['color'] == col:
            defence = max(defence, d['before'] - after)
        else:
            attack = max(attack, after - d['before'])
    eng.cmd('undo')
    touching = any(q in b for q in window if max(abs(q[0] - p[0]), abs(q[1] - p[1])) <= 1)
    if connects or cuts:
        cls = 'cut/connect'
    elif max(attack, defence) > 0.1:
        cls = 'attack' if attack >= defence else 'defence'
    elif not touching:
        cls = 'open'
    else:
        cls = 'contact'
    return {'class': cls, 'connects': connects, 'cuts': cuts,
            'attack': round(attack, 3), 'defence': round(defence, 3),
            'line': min(p[0], p[1], SIZE - 1 - p[0], SIZE - 1 - p[1]) + 1,
            'nearest': min([max(abs(q[0] - p[0]), abs(q[1] - p[1])) for q in b] or [99]),
            'weakest_own': max([d['before'] for d in dragons.values() if d['color'] == col] or [0]),
            'weakest_opp': max([d['before'] for d in dragons.values() if d['color'] != col] or [0])}


def run(args):
    positions = predict.sample(args.games, args.count, args.seed, 20,
                               predict.dev_month_file(args.month, 'noreason'))
    by_key = {(g, n): (before, move) for g, n, _, before, move in positions}
    eng = Engine(shlex.split(args.engine))
    with open(args.out, 'w') as out:
        for fname in args.files:
            for line in open(fname):
                r = json.loads(line)
                if r['player'] == r['engine'] or (r['p'] and r['p'].get('reasons')):
                    continue
                before, (col, mv) = by_key[(r['game'], r['move'])]
                for command in predict.set_up_commands(before, 10):
                    eng.cmd(command)
                rec = {'game': r['game'], 'move': r['move'], 'color': col,
                       'player': mv.upper(), 'engine': r['engine'],
                       'engine_value': (r['e'] or {}).get('value')}
                rec.update(classify(eng, before, col, mv))
                last = r.get('last', 'PASS')
                p = xy(mv)
                rec['from_last'] = (max(abs(xy(last)[0] - p[0]), abs(xy(last)[1] - p[1]))
                                    if last not in ('PASS', 'pass') else 99)
                out.write(json.dumps(rec) + '\n')
                out.flush()
    eng.cmd('quit')


def report(args):
    recs = [json.loads(l) for f in args.files for l in open(f)]
    by = collections.defaultdict(list)
    for r in recs:
        by[r['class']].append(r)
    print('| class | points | within 2 of the last move | line 1-2 | own dragon weaker than 0.5 |'
          ' opponent dragon weaker than 0.5 | engine choice value, median |')
    print('|---|---|---|---|---|---|---|')
    for cls, rs in sorted(by.items(), key=lambda kv: -len(kv[1])):
        vals = [r['engine_value'] for r in rs if r['engine_value'] is not None]
        print('| %s | %d | %d | %d | %d | %d | %.1f |' % (
            cls, len(rs), sum(r['from_last'] <= 2 for r in rs), sum(r['line'] <= 2 for r in rs),
            sum(r['weakest_own'] > 0.5 for r in rs), sum(r['weakest_opp'] > 0.5 for r in rs),
            statistics.median(vals) if vals else 0.0))
    print('| all | %d | | | | | |' % len(recs))


def main():
    ap, sub, r = predict.sample_run_parser(600, month_help='the development month of the '
                                           'diagnose runs')
    r.add_argument('files', nargs='+', help='diagnose.py run output')
    p = sub.add_parser('report')
    p.add_argument('files', nargs='+')
    args = ap.parse_args()
    run(args) if args.what == 'run' else report(args)


if __name__ == '__main__':
    main()
