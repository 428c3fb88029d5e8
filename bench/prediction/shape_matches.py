#!/usr/bin/env python3
"""Which shape patterns sit at the players' moves and which at the engine's.

    shape_matches.py run --games GAMES19 --engine GTP --month 2010-05 \\
        [--count 1800] [--phase middle] [--level 10] [--chunk K/N] --out F.jsonl
    shape_matches.py report F.jsonl ...

`run` samples like predict.py (a development month only: it refuses the
held-out one), starts ENGINE with `--verbose 1` once per position, asks
`top_moves` and keeps, from the trace, every pattern match that gave a
shape value: the pattern, the point and the value.  `report` counts per
pattern the positions where it matched anywhere, where it matched at the
player's move, where it matched at the engine's first choice, and of those
the ones where the two differ.  A positive pattern found far more often at
the engine's misses than at the players' moves pulls the engine off the
players' moves; a negative one found at the players' moves holds it back
from them.  The matcher reports a pattern once per symmetry under which it
fits, so one point may list a pattern twice; a point counts once here.

Each position costs a fresh engine process (the trace covers one move
generation), so a run takes a few times longer than diagnose.py's.
"""

import collections
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import predict  # noqa: E402

MATCH = re.compile(r"^pattern '([^']+)'\+\d matched at (\S+)")
VALUE = re.compile(r"^\.\.\.shape value (\S+)")


def shape_matches(trace):
    """The (pattern, point, value) of every match in TRACE (the engine's
    stderr with --verbose 1) that gave a shape value."""
    out = []
    cur = None
    for line in trace.splitlines():
        m = MATCH.match(line)
        if m:
            cur = m.groups()
            continue
        v = VALUE.match(line)
        if v and cur:
            out.append((cur[0], cur[1].upper(), float(v.group(1))))
    return out


def run(args):
    positions = predict.sample(args.games, args.count, args.seed, 20,
                               predict.dev_month_file(args.month, 'shape_matches'))
    with open(args.out, 'w') as out:
        for g, num, phase, before, (col, mv) in predict.chunk_of(positions, args):
            cmds = predict.set_up_commands(before, args.level) + ['top_moves %s' % col, 'quit']
            p = subprocess.run([args.engine, '--verbose', '1'], input='\n'.join(cmds) + '\n',
                               capture_output=True, text=True, check=True)
            answers = [a for a in p.stdout.split('\n\n') if a.strip()]
            top = answers[-2].lstrip('= ').split()[0::2] if len(answers) >= 2 else []
            rec = {'game': g, 'move': num, 'phase': phase, 'player': mv.upper(),
                   'engine': top[0].upper() if top else 'PASS',
                   'matches': shape_matches(p.stderr)}
            out.write(json.dumps(rec) + '\n')
            out.flush()


def report(args):
    recs = [json.loads(line) for f in args.files for line in open(f)]
    count = collections.defaultdict(collections.Counter)
    value = {}
    for r in recs:
        at = collections.defaultdict(set)
        for name, point, v in r['matches']:
            at[name].add(point)
            value[name] = v
        miss = r['player'] != r['engine']
        for name, points in at.items():
            c = count[name]
            c['positions'] += 1
            c['player'] += r['player'] in points
            c['engine'] += r['engine'] in points
            c['player_miss'] += miss and r['player'] in points
            c['engine_miss'] += miss and r['engine'] in points
    hits = sum(r['player'] == r['engine'] for r in recs)
    print('%d positions, engine on the player\'s move in %d (%.1f %%)'
          % (len(recs), hits, 100.0 * hits / max(1, len(recs))))
    print()
    print('| pattern | shape value | positions | at the player\'s move (missed) '
          '| at the engine\'s choice (a miss) |')
    print('|---|---|---|---|---|')
    order = sorted(count, key=lambda k: (-(count[k]['player'] + count[k]['engine']), k))
    for name in order:
        c = count[name]
        if c['player'] + c['engine'] == 0 and not args.all:
            continue
        print('| %s | %+g | %d | %d (%d) | %d (%d) |'
              % (name, value[name], c['positions'], c['player'], c['player_miss'],
                 c['engine'], c['engine_miss']))


def main():
    ap, sub, r = predict.sample_run_parser(1800, description=__doc__.split('\n')[0])
    r.add_argument('--level', type=int, default=10)
    r.add_argument('--chunk', default='0/1')
    r.add_argument('--phase', choices=('opening', 'middle', 'endgame'))
    p = sub.add_parser('report')
    p.add_argument('files', nargs='+')
    p.add_argument('--all', action='store_true',
                   help='also list patterns found at neither move')
    args = ap.parse_args()
    run(args) if args.what == 'run' else report(args)


if __name__ == '__main__':
    main()
