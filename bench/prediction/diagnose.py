#!/usr/bin/env python3
"""Why does the engine miss the player's move?  A look into the valuation.

    diagnose.py run --games DIR --engine GTP --month 2010-05 [--level N]
                    [--count N] [--seed S] [--chunk K/N] [--phase P] --out F.jsonl
    diagnose.py report F.jsonl ...

`run` draws the same kind of sample as predict.py (give it a development
month: the held-out month is for before/after figures only), asks
`top_moves` and then `move_reasons` for the player to move, and writes one
JSON line per position with the value parts and reasons of the player's
move and of the engine's move.  `report` classifies the misses:

  no reason   the player's point has no move reason and no value at all;
  lower       it has reasons but a lower value than the engine's choice;
              split by the part that makes most of the difference
              (territory, strategy, a minimum value, shape);
and counts, over all misses, the recurring traits of the engine's choice
(on the first or second line, valued up to a pattern's minimum value,
with an attack or a defence reason, ...) against the same traits of the
player's moves.
"""
import collections
import json
import os
import re
import shlex
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'harness', 'gtp'))
from gtp_client import Engine  # noqa: E402
import predict  # noqa: E402

HEAD = re.compile(r'^(\S+): value (\S+) territory (\S+) strategy (\S+) min (\S+)'
                  r' shape \+(\S+)\((\d+)\) -(\S+)\((\d+)\) followup (\S+)'
                  r' reverse (\S+) secondary (\S+)$')
VERTEX = re.compile(r'\b[A-HJ-T](1[0-9]|[1-9])\b')


def parse_reasons(text):
    """Point name -> dict of the value parts and the reason kinds."""
    points = {}
    cur = None
    for line in text.splitlines():
        m = HEAD.match(line.strip())
        if m:
            g = m.groups()
            cur = {'value': float(g[1]), 'territory': float(g[2]),
                   'strategy': float(g[3]), 'min': float(g[4]),
                   'shape_pos': float(g[5]), 'shape_pos_n': int(g[6]),
                   'shape_neg': float(g[7]), 'shape_neg_n': int(g[8]),
                   'followup': float(g[9]), 'reverse': float(g[10]),
                   'secondary': float(g[11]), 'reasons': []}
            points[g[0]] = cur
            continue
        line = line.strip()
        if cur is None or not line.startswith('Move at '):
            continue
        kind = VERTEX.sub('*', line[len('Move at '):])
        kind = kind[2:] if kind.startswith('* ') else kind
        cur['reasons'].append(kind)
    return points


def run(args):
    positions = predict.sample(args.games, args.count, args.seed, 20,
                               predict.dev_month_file(args.month, 'diagnose'))
    last_move = {(g, num): (before[-1][1] if before else 'pass')
                 for g, num, _, before, _ in positions}
    eng = Engine(shlex.split(args.engine))
    with open(args.out, 'w') as out:
        for g, num, phase, col, mv in predict.set_up_each(eng, positions, args):
            top = eng.cmd('top_moves %s' % col).split()
            points = parse_reasons(eng.cmd('move_reasons'))
            cand = top[0::2]
            first = cand[0] if cand else 'PASS'
            rec = {'game': g, 'move': num, 'phase': phase, 'color': col,
                   'player': mv.upper(), 'engine': first.upper(), 'top': cand,
                   'p': points.get(mv.upper()), 'e': points.get(first.upper()),
                   'last': last_move[(g, num)].upper()}
            out.write(json.dumps(rec) + '\n')
            out.flush()
    eng.cmd('quit')


def line_of(v):
    """Distance to the nearest edge, 1 for the first line."""
    c = 'ABCDEFGHJKLMNOPQRST'.index(v[0]) + 1
    r = int(v[1:])
    return min(c, r, 20 - c, 20 - r)


def traits(v, rec):
    """The traits of the move V with value record REC."""
    t = []
    ln = line_of(v)
    if ln <= 2:
        t.append('line %d' % ln)
    if rec is None:
        return t + ['no reason']
    tot = rec['territory'] + rec['strategy']
    if rec['min'] > 0 and rec['min'] >= 0.9 * rec['value']:
        t.append('value from a minimum (%s)' % ('>=20' if rec['min'] >= 20 else '<20'))
    if rec['shape_pos_n']:
        t.append('positive shape')
    if rec['shape_neg_n']:
        t.append('negative shape')
    if rec['strategy'] > 0.5 * tot and rec['strategy'] > 0:
        t.append('mostly strategic')
    kinds = set()
    for r in rec['reasons']:
        for word in ('attacks', 'defends', 'cuts', 'connects', 'expands moyo',
                     'expands territory', 'invasion', 'antisuji', 'unsafe',
                     'threat', 'owl', 'semeai'):
            if word in r:
                kinds.add(('strategic ' if 'strategically' in r and word in ('attacks', 'defends')
                           else '') + word)
    t.extend(sorted('reason: ' + k for k in kinds))
    return t


def near(a, b):
    """Whether the points A and B lie within two lines of each other."""
    letters = 'ABCDEFGHJKLMNOPQRST'
    if a in ('PASS', '') or b in ('PASS', ''):
        return False
    return (abs(letters.index(a[0]) - letters.index(b[0])) <= 2
            and abs(int(a[1:]) - int(b[1:])) <= 2)


def local_report(recs):
    """The answers to the opponent's last move: where the player answered
    within two lines of it and the engine played elsewhere, what the
    valuation gave the player's move."""
    recs = [r for r in recs if r.get('last') not in (None, 'PASS')]
    if not recs:
        return
    both = collections.Counter()
    away = []
    for r in recs:
        pl, el = near(r['player'], r['last']), near(r['engine'], r['last'])
        both[(pl, el)] += 1
        if pl and not el:
            away.append(r)
    print('\n## Answers to the last move (%d positions with one)' % len(recs))
    print('- the player within two lines of it: %d, the engine: %d, both: %d'
          % (both[(True, True)] + both[(True, False)],
             both[(True, True)] + both[(False, True)], both[(True, True)]))
    print('- the player within two lines, the engine elsewhere: %d' % len(away))
    cls = collections.Counter({'player\'s move with a reverse follow-up': 0})
    for r in away:
        p, e = r['p'], r['e']
        if p is None:
            cls['no reason at the player\'s move'] += 1
            continue
        tot = p['territory'] + p['strategy']
        if tot <= 0:
            cls['territory + strategy <= 0 at the player\'s move'] += 1
        if p['followup'] > 0:
            cls['player\'s move with a follow-up'] += 1
        if p['reverse'] > 0:
            cls['player\'s move with a reverse follow-up'] += 1
        if any('unsafe' in k for k in p['reasons']):
            cls['player\'s move judged unsafe'] += 1
        if e is not None:
            if e['reverse'] > 0:
                cls['engine\'s choice with a reverse follow-up'] += 1
            if tot > 0 and 2 * p['value'] > e['value']:
                cls['twice the player\'s value would outrank the choice'] += 1
    for k, v in sorted(cls.items(), key=lambda kv: -kv[1]):
        print('  %4d  %s' % (v, k))


def report(args):
    recs = []
    for name in args.files:
        with open(name) as f:
            recs.extend(json.loads(l) for l in f if l.strip())
    by_phase = collections.defaultdict(list)
    for r in recs:
        by_phase[r['phase']].append(r)
        by_phase['all'].append(r)
    print('| phase | positions | top-1 | in top 5 | no reason at the player\'s move |')
    print('|---|---|---|---|---|')
    for ph in ('opening', 'middle', 'endgame', 'all'):
        s = by_phase.get(ph)
        if not s:
            continue
        n = len(s)
        t1 = sum(r['player'] == r['engine'] for r in s)
        t5 = sum(r['player'] in [c.upper() for c in r['top'][:5]] for r in s)
        nr = sum(r['p'] is None for r in s if r['player'] != r['engine'])
        print('| %s | %d | %.1f %% | %.1f %% | %.1f %% |' % (ph, n, 100.0 * t1 / n,
                                                         100.0 * t5 / n, 100.0 * nr / n))
    for ph in ('opening', 'middle', 'endgame'):
        s = [r for r in by_phase.get(ph, []) if r['player'] != r['engine']]
        if not s:
            continue
        print('\n## %s: %d misses' % (ph, len(s)))
        cls = collections.Counter()
        gaps = collections.defaultdict(list)
        for r in s:
            p, e = r['p'], r['e']
            if p is None:
                cls['no reason at the player\'s move'] += 1
                continue
            if e is None:
                cls['engine move without a record'] += 1
                continue
            diffs = {
                'territory': e['territory'] - p['territory'],
                'strategy': e['strategy'] - p['strategy'],
                'minimum value': max(0.0, e['min'] - max(p['min'], p['territory'] + p['strategy'])),
            }
            main = max(diffs, key=diffs.get)
            cls['lower value, mostly ' + main] += 1
            gaps[main].append(e['value'] - p['value'])
        for k, v in cls.most_common():
            extra = ''
            for g, lst in gaps.items():
                if k.endswith(g) and lst:
                    lst = sorted(lst)
                    extra = ' (value gap median %.1f)' % lst[len(lst) // 2]
            print('- %s: %d%s' % (k, v, extra))
        et = collections.Counter()
        pt = collections.Counter()
        for r in s:
            for t in set(traits(r['engine'], r['e'])) if r['engine'] != 'PASS' else ['pass']:
                et[t] += 1
            for t in set(traits(r['player'], r['p'])):
                pt[t] += 1
        print('\n| trait | engine\'s choice | player\'s move |')
        print('|---|---|---|')
        for t in sorted(set(et) | set(pt), key=lambda t: -(et[t] + pt[t])):
            print('| %s | %d | %d |' % (t, et[t], pt[t]))
        pr = collections.Counter()
        for r in s:
            if r['p']:
                for k in set(r['p']['reasons']):
                    pr[k] += 1
        er = collections.Counter()
        for r in s:
            if r['e']:
                for k in set(r['e']['reasons']):
                    er[k] += 1
        print('\nCommonest reasons at the engine\'s choice:')
        for k, v in er.most_common(args.top):
            print('  %4d  %s' % (v, k))
        print('Commonest reasons at the player\'s move:')
        for k, v in pr.most_common(args.top):
            print('  %4d  %s' % (v, k))
    local_report(by_phase.get('middle', []))


def main():
    ap, sub, r = predict.sample_run_parser(600)
    r.add_argument('--level', type=int, default=10)
    r.add_argument('--chunk', default='0/1')
    r.add_argument('--phase', choices=[p[0] for p in predict.PHASES])
    p = sub.add_parser('report')
    p.add_argument('files', nargs='+')
    p.add_argument('--top', type=int, default=12)
    args = ap.parse_args()
    run(args) if args.what == 'run' else report(args)


if __name__ == '__main__':
    main()
