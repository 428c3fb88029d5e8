#!/usr/bin/env python3
"""Where do the engine's opening moves come from, and the players'?

    opening_sources.py run --games DIR --engine GTP --month 2010-05 [--level N]
                           [--count N] [--seed S] [--opening-to M] [--chunk K/N] --out F.jsonl
    opening_sources.py report F.jsonl ... [--why WHY --games DIR --month 2010-05]
    opening_sources.py ask --games DIR --month 2010-05 F.jsonl ... --out ASK

`run` draws the opening positions of predict.py's sample from a development
month (the held-out month is refused), runs the driver with `--verbose 1`
and reads its trace after `top_moves`: the whole-board table's matches
(`Fuseki database move at ...`), its choice (`Fuseki Player suggests ...`)
and every pattern match with its class (`pattern 'JHK85'+3 matched at ...`
followed by `...joseki standard move` and the like).  With `move_reasons`
each position gets one JSON line: the player's and the engine's move, the
top moves, and for both points their value parts and the entries that
matched there.  `report` classifies the misses by the source of the
engine's move against what the player's move had.

`ask` writes the players' moves of F.jsonl as the corner miner numbers
them (`josekimine --explain ASK --explain-out WHY` with the training
months in order: the game's number among all the games it read, then the
move number); `report --why WHY` then counts the hits and misses by what
the miner made of the player's move: no corner state, a state too wide to
count, an empty corner, too few games, a continuation too rare in its
state, a hand-written entry, an entry kept (by class) or one supported but
not kept because its family's places are taken; a kept entry whose
rectangle was widened counts apart where the wider rectangle holds another
stone, since it cannot match there.
"""
import collections
import json
import lzma
import os
import re
import shlex
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'harness', 'gtp'))
from gtp_client import Engine  # noqa: E402
import predict  # noqa: E402
import diagnose  # noqa: E402

FUSEKI_DB = re.compile(r'^Fuseki database move at (\S+) with relative weight (\d+), pattern (\S+)')
FUSEKI_PICK = re.compile(r'^Fuseki Player suggests (\S+) with value (\d+)')
MATCH = re.compile(r"^pattern '([^']+)'\+\d+ matched at (\S+)")
CLASS_LINE = {'...joseki standard move': 'standard', '...less urgent joseki move': 'less urgent',
              '...minor joseki move': 'minor', '...joseki urgent move': 'urgent',
              '...antisuji move': 'antisuji'}


def parse_trace(text):
    """The table's matches, its choice and the pattern matches (name, class)
    by point."""
    db, picks, pats = {}, [], collections.defaultdict(list)
    cur = None
    for line in text.splitlines():
        line = line.strip()
        m = FUSEKI_DB.match(line)
        if m:
            db[m.group(1)] = (int(m.group(2)), m.group(3))
            continue
        m = FUSEKI_PICK.match(line)
        if m:
            picks.append(m.group(1))
            continue
        m = MATCH.match(line)
        if m:
            cur = [m.group(1), '']
            pats[m.group(2)].append(cur)
            continue
        if cur is not None and line in CLASS_LINE:
            cur[1] = CLASS_LINE[line]
    return db, picks, pats


def run(args):
    positions = predict.sample(args.games, args.count, args.seed, args.opening_to,
                               predict.dev_month_file(args.month, 'run'))
    trace = tempfile.NamedTemporaryFile(prefix='opening-trace-', delete=False)
    # the driver's trace goes to a file, read after each question
    eng = Engine(shlex.split(args.engine) + ['--verbose', '1'], stderr=trace)
    with open(args.out, 'w') as out, open(trace.name) as tr:
        for g, num, phase, col, mv in predict.set_up_each(eng, positions, args):
            tr.seek(0, os.SEEK_END)
            top = eng.cmd('top_moves %s' % col).split()
            db, picks, pats = parse_trace(tr.read())
            points = diagnose.parse_reasons(eng.cmd('move_reasons'))
            cand = [c.upper() for c in top[0::2]]
            first = cand[0] if cand else 'PASS'
            p, e = mv.upper(), first
            rec = {'game': g, 'move': num, 'color': col, 'player': p, 'engine': e,
                   'top': cand, 'fuseki': {k: v[0] for k, v in db.items()},
                   'picks': picks,
                   'pp': pats.get(p, []), 'ep': pats.get(e, []),
                   'p': points.get(p), 'e': points.get(e)}
            out.write(json.dumps(rec) + '\n')
            out.flush()
    eng.cmd('quit')
    os.unlink(trace.name)


def month_offset(games_dir, month):
    """Games in the training months before MONTH: the corner miner reads
    2010-01 onwards and numbers the games across its files."""
    first = int(month.split('-')[1])
    n = 0
    for m in range(1, first):
        with lzma.open(os.path.join(games_dir, '2010-%02d.txt.xz' % m), 'rt') as f:
            n += sum(1 for l in f if l.strip())
    return n


def load(files):
    recs = []
    for name in files:
        with open(name) as f:
            recs.extend(json.loads(l) for l in f if l.strip())
    return recs


def ask(args):
    predict.dev_month_file(args.month, 'ask')
    off = month_offset(args.games, args.month)
    with open(args.out, 'w') as out:
        for r in load(args.files):
            out.write('%d %d\n' % (off + r['game'] + 1, r['move']))


def miner_view(words):
    """What the miner made of a move: josekimine --explain's words after the
    game and move numbers."""
    if len(words) < 6:
        return ' '.join(words)
    what = words[5]
    if what in ('kept', 'displaced'):
        return '%s entry (%s)' % (what, words[7])
    if what == 'kept-outside':
        return 'kept entry (%s), its wider rectangle not clear here' % words[7]
    if what == 'not-kept':
        return 'supported, not kept (%s, family %s full)' % (words[6], words[8])
    return {'rare': 'fewer games than an entry needs', 'hand-written': 'hand-written entry',
            'side-move': 'side move', 'no-family': 'no family holds most of its games',
            'rare-rate': 'played too rarely when it could be',
            'rare-continuation': 'continuation too rare in its state'}.get(what, what)


def corner_entries(pats):
    return [(n, c) for n, c in pats if n.startswith('J')]


def source(rec, side):
    """What put SIDE's ('e' or 'p') point where it is."""
    pt = rec['engine'] if side == 'e' else rec['player']
    if rec['fuseki']:
        if rec['picks'][:1] == [pt]:
            return 'whole-board table, drawn'
        if pt in rec['fuseki']:
            return 'whole-board table, not drawn'
    elif pt in rec['picks']:
        return 'empty-corner point'
    js = corner_entries(rec[side + 'p'])
    if js:
        cls = sorted(set(c for _, c in js))
        return 'corner entry (%s)' % '/'.join(cls)
    others = [n for n, _ in rec[side + 'p']]
    if others:
        return 'shape pattern'
    if rec[side] is None:
        return 'no reason'
    return 'valuation only'


def report(args):
    recs = load(args.files)
    n = len(recs)
    hit = sum(r['player'] == r['engine'] for r in recs)
    print('%d positions, top-1 %.1f %%, in top 5 %.1f %%' % (
        n, 100.0 * hit / n, 100.0 * sum(r['player'] in r['top'][:5] for r in recs) / n))
    print('\n| moves | positions | top-1 | table matches | table drew the player\'s move '
          '| player\'s move in the table |')
    print('|---|---|---|---|---|---|')
    for lo, hi in ((1, 5), (6, 10), (11, 15), (16, 20), (21, 25), (26, 30)):
        s = [r for r in recs if lo <= r['move'] <= hi]
        if not s:
            continue
        print('| %d-%d | %d | %.1f %% | %d | %d | %d |' % (
            lo, hi, len(s), 100.0 * sum(r['player'] == r['engine'] for r in s) / len(s),
            sum(1 for r in s if r['fuseki']),
            sum(1 for r in s if r['fuseki'] and r['picks'][:1] == [r['player']]),
            sum(1 for r in s if r['player'] in r['fuseki'])))
    miss = [r for r in recs if r['player'] != r['engine']]
    print('\n%d misses: the source of the engine\'s move against that of the player\'s' % len(miss))
    tab = collections.Counter((source(r, 'e'), source(r, 'p')) for r in miss)
    for (e, p), c in tab.most_common():
        print('  %4d  engine: %-36s player: %s' % (c, e, p))
    hits = collections.Counter(source(r, 'e') for r in recs if r['player'] == r['engine'])
    print('\nhits by source:')
    for k, c in hits.most_common():
        print('  %4d  %s' % (c, k))
    ent_e = collections.Counter()
    ent_p = collections.Counter()
    ent_m = collections.Counter()
    for r in recs:
        for nm, c in set(map(tuple, corner_entries(r['ep']))):
            (ent_p if r['player'] == r['engine'] else ent_e)[(nm, c)] += 1
        for nm, c in set(map(tuple, corner_entries(r['pp']))):
            ent_m[(nm, c)] += 1
    print('\ncorner entries at the engine\'s missed choice (entry, class: missed / hit / at the '
          'player\'s move anywhere):')
    for k, c in ent_e.most_common(args.top):
        print('  %-10s %-12s %3d / %3d / %3d' % (k[0], k[1], c, ent_p[k], ent_m[k]))
    loc = collections.Counter()
    for r in miss:
        loc[(where(r['engine']), where(r['player']),
             'same corner' if corner_of(r['engine']) == corner_of(r['player'])
             and corner_of(r['engine']) else 'elsewhere')] += 1
    print('\nengine\'s point / player\'s point:')
    for k, c in loc.most_common():
        print('  %4d  %s / %s (%s)' % (c, k[0], k[1], k[2]))
    if args.why:
        if not (args.games and args.month):
            sys.exit('--why needs --games and --month (the games the miner numbered)')
        off = month_offset(args.games, args.month)
        view = {}
        with open(args.why) as f:
            for l in f:
                w = l.split()
                view[(int(w[0]) - off - 1, int(w[1]))] = miner_view(w[2:])
        tab = collections.Counter()
        for r in recs:
            k = view.get((r['game'], r['move']), 'not asked')
            tab[k, r['player'] == r['engine']] += 1
        print('\nwhat the corner miner made of the player\'s move (misses / hits):')
        for k in sorted(set(k for k, _ in tab), key=lambda k: -tab[k, False]):
            print('  %4d / %4d  %s' % (tab[k, False], tab[k, True], k))


def corner_of(v):
    if v == 'PASS':
        return None
    c = 'ABCDEFGHJKLMNOPQRST'.index(v[0]) + 1
    r = int(v[1:])
    if (c <= 7 or c >= 13) and (r <= 7 or r >= 13):
        return (c <= 7, r <= 7)
    return None


def where(v):
    if v == 'PASS':
        return 'pass'
    if corner_of(v):
        return 'corner'
    return 'side' if diagnose.line_of(v) <= 4 else 'centre'


def main():
    ap, sub, r = predict.sample_run_parser(1500, seed=7)
    r.add_argument('--level', type=int, default=10)
    r.add_argument('--opening-to', type=int, default=30)
    r.add_argument('--phase', choices=['opening', 'middle', 'endgame'], default='opening',
                   help='the positions of one phase of the sample (the corner entries of '
                   'middle-game choices: --count 1800 --phase middle)')
    r.add_argument('--chunk', default='0/1')
    p = sub.add_parser('report')
    p.add_argument('files', nargs='+')
    p.add_argument('--top', type=int, default=25)
    p.add_argument('--why', help='josekimine --explain-out of the players\' moves (see ask)')
    p.add_argument('--games')
    p.add_argument('--month')
    a = sub.add_parser('ask')
    a.add_argument('files', nargs='+')
    a.add_argument('--games', required=True)
    a.add_argument('--month', required=True)
    a.add_argument('--out', required=True)
    args = ap.parse_args()
    {'run': run, 'report': report, 'ask': ask}[args.what](args)


if __name__ == '__main__':
    main()
