#!/usr/bin/env python3
"""Move-prediction benchmark: how often the engine chooses the move a strong
player chose, in positions of strong 19x19 games.

    predict.py run  --games DIR --engine GTP [--level N] [--count N]
                    [--chunk K/N] [--seed S] --out FILE.tsv
    predict.py report FILE.tsv ...

`run` draws a fixed sample of positions from the held-out month
(DIR/2010-06.txt.xz only; nothing else of DIR is read), replays each
position on the driver with `play`, asks `top_moves` for the player to move
and writes one line per position.  The first entry of `top_moves` is the
move `reg_genmove` plays (both come from one generation; an empty list is a
pass), so one generation per position gives both figures; `--check-reg`
also asks `reg_genmove` and records when the two disagree.

The sample depends only on the data file, `--seed` and `--count`: the games
are shuffled with the seed, the first count/3 games give an opening
position (player's move 1 to 20), the next count/3 a middle-game position
(moves 21 to 180), the next a late position (move 181 up to the end, from
games that long).  `--chunk K/N` runs every N-th position starting at K
(0 <= K < N), so N processes share one sample; `report` joins their files.
`--opening-to M` ends the opening at move M instead of 20 (the middle game
then starts at M+1): another sample, compare only runs made with the same M.
`--month 2010-05` samples another month instead: a development sample to
tune and diagnose on, so the held-out month is only measured, before and
after.
"""
import argparse
import lzma
import os
import random
import shlex
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                '..', '..', 'tools', 'harness', 'gtp'))
from games19 import read_moves  # noqa: E402
from gtp_client import Engine  # noqa: E402

HELD_OUT = '2010-06.txt.xz'
PHASES = (('opening', 1, 20), ('middle', 21, 180), ('endgame', 181, 10000))
LETTERS = 'ABCDEFGHJKLMNOPQRST'


def parse_game(line):
    return [(c.lower(), 'pass' if xy is None else '%s%d' % (LETTERS[xy[0]], 19 - xy[1]))
            for c, xy in read_moves(line)]


def sample(games_dir, count, seed, opening_to=20, games_file=HELD_OUT):
    phases = ((PHASES[0][0], 1, opening_to), (PHASES[1][0], opening_to + 1, 180), PHASES[2])
    with lzma.open(os.path.join(games_dir, games_file), "rt") as f:
        games = [parse_game(l) for l in f if l.strip()]
    rng = random.Random(seed)
    order = list(range(len(games)))
    rng.shuffle(order)
    per_phase = [count // 3 + (1 if k < count % 3 else 0) for k in range(3)]
    out = []
    gi = 0
    for (phase, lo, hi), want in zip(phases, per_phase):
        got = 0
        while got < want and gi < len(order):
            g = order[gi]
            gi += 1
            moves = games[g]
            top = min(hi, len(moves))
            if top < lo:
                continue
            n = rng.randint(lo, top)          # the player's move number (1-based)
            if moves[n - 1][1] == 'pass':
                continue
            out.append((g, n, phase, moves[:n - 1], moves[n - 1]))
            got += 1
    return out


def month_file(month):
    """The games file of MONTH (YYYY-MM); the held-out month by default."""
    return HELD_OUT if month is None else '%s.txt.xz' % month


def dev_month_file(month, what):
    """The games file of a development month; exits, saying WHAT must run on
    one, when MONTH is missing or the held-out one."""
    if month is None or month_file(month) == HELD_OUT:
        sys.exit('%s on a development month (--month), never the held-out one' % what)
    return month_file(month)


def chunk_of(positions, args):
    """The positions of ARGS's chunk (K/N: every N-th from the K-th) and
    phase."""
    k, n = (int(x) for x in args.chunk.split('/'))
    for idx, position in enumerate(positions):
        if idx % n == k and not (args.phase and position[2] != args.phase):
            yield position


def set_up_commands(before, level):
    """The driver commands that set up the 19x19 position after the moves
    BEFORE, at LEVEL."""
    return (['boardsize 19', 'clear_board', 'komi 6.5', 'level %d' % level]
            + ['play %s %s' % (c, m) for c, m in before])


def set_up_each(eng, positions, args):
    """Sets up on ENG, one after the other, the positions of ARGS's chunk
    and phase (chunk_of), at ARGS's level, and yields each one's game, move
    number, phase, colour to play and the player's move."""
    for g, num, phase, before, (col, mv) in chunk_of(positions, args):
        for command in set_up_commands(before, args.level):
            eng.cmd(command)
        yield g, num, phase, col, mv


def run(args):
    positions = sample(args.games, args.count, args.seed, args.opening_to,
                       month_file(args.month))
    eng = Engine(shlex.split(args.engine))
    with open(args.out, 'w') as out:
        out.write('# game\tmove\tphase\tcolor\tplayer\tengine\treg\ttop_moves\n')
        for g, num, phase, col, mv in set_up_each(eng, positions, args):
            top = eng.cmd('top_moves %s' % col).split()
            cand = top[0::2]
            first = cand[0] if cand else 'PASS'
            reg = eng.cmd('reg_genmove %s' % col) if args.check_reg else '-'
            out.write('%d\t%d\t%s\t%s\t%s\t%s\t%s\t%s\n' % (
                g, num, phase, col, mv, first, reg, ' '.join(cand)))
            out.flush()
    eng.cmd('quit')


def report(args):
    rows = []
    for name in args.files:
        with open(name) as f:
            for line in f:
                if line.startswith('#') or not line.strip():
                    continue
                rows.append(line.rstrip('\n').split('\t'))
    print('| phase | positions | top-1 | in top 5 | in top 10 | passes |')
    print('|---|---|---|---|---|---|')
    for phase in [p[0] for p in PHASES] + ['all']:
        sel = [r for r in rows if phase == 'all' or r[2] == phase]
        if not sel:
            continue
        t1 = sum(1 for r in sel if r[4].upper() == r[5].upper())
        def in_top(r, m):
            return r[4].upper() in r[7].upper().split()[:m]
        t5 = sum(1 for r in sel if in_top(r, 5))
        t10 = sum(1 for r in sel if in_top(r, 10))
        ps = sum(1 for r in sel if r[5] == 'PASS')
        n = len(sel)
        print('| %s | %d | %.1f %% | %.1f %% | %.1f %% | %.1f %% |' % (
            phase, n, 100.0 * t1 / n, 100.0 * t5 / n, 100.0 * t10 / n, 100.0 * ps / n))
    regs = [r for r in rows if r[6] != '-']
    if regs:
        diff = sum(1 for r in regs if r[6].upper() != r[5].upper())
        print('\nreg_genmove checked on %d positions: %d differ from the first of top_moves'
              % (len(regs), diff))


def sample_run_parser(count, seed=1, month_help='the development month, e.g. 2010-05',
                      description=None):
    """The command line the sampling tools share: a 'run' command that samples
    positions of the games19 folder for an engine and writes its answers to
    --out.  Returns the parser, its subcommands and the 'run' parser, to which
    each tool adds its own options and commands."""
    ap = argparse.ArgumentParser(description=description)
    sub = ap.add_subparsers(dest='what', required=True)
    r = sub.add_parser('run')
    r.add_argument('--games', required=True, help='the games19 folder')
    r.add_argument('--engine', required=True, help='command that starts the GTP driver')
    r.add_argument('--month', help=month_help)
    r.add_argument('--count', type=int, default=count)
    r.add_argument('--seed', type=int, default=seed)
    r.add_argument('--out', required=True)
    return ap, sub, r


def main():
    ap, sub, r = sample_run_parser(2100, month_help='sample another month, e.g. 2010-05: a '
                                   'development sample to tune on (the held-out month is '
                                   'the default)')
    r.add_argument('--level', type=int, default=10)
    r.add_argument('--chunk', default='0/1')
    r.add_argument('--phase', choices=[p[0] for p in PHASES],
                   help='ask only the positions of this phase (the same sample)')
    r.add_argument('--opening-to', type=int, default=20,
                   help='last move number of the opening phase (a different sample)')
    r.add_argument('--check-reg', action='store_true')
    p = sub.add_parser('report')
    p.add_argument('files', nargs='+')
    args = ap.parse_args()
    run(args) if args.what == 'run' else report(args)


if __name__ == '__main__':
    main()
