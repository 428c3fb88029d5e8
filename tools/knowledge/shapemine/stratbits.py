#!/usr/bin/env python3
"""Which shape entries the data backs as strategic attacks or defences.

    stratbits.py EFFECT_FILE PAT_DB... [--min-plays N] [--z Z] [--margin P]
                 [--one-side] [--leave-out NAMES] [--apply]

EFFECT_FILE is strategic_effect's output: one line per counted play of the
players beside a weak dragon, `W` for every such play (the base line) and
`E NAME` for a play that a shape entry matched.  For each entry, over the
plays where a dragon it names was weak before the move:

  defence: the player's weak dragon lost more than 0.1 of its weakness;
  attack:  the opponent's weak dragon gained more than 0.1 or was captured.

An entry is backed on a side when it has at least --min-plays such plays
(30) and the lower end of the Wilson interval of its share (z 1.96, 95 %)
lies above the base line's share on that side: the higher of the shares
of every sampled play with a weak dragon in the 5x5 square around the move
(`W` lines) and in the 3x3 square (`N` lines), since a contact play
changes a dragon more than one two lines away.  With --margin P the lower
end must lie P points above that share.  With --one-side an entry backed
on both sides (above the shares, without the margin) gets neither: its
play changes whatever weak dragon stands beside it, as a contact play
does, rather than serving one side.
PAT_DB files (the hand-written and the mined source) give each entry's present class bits.
Prints the base line, then one row per entry with plays on either side,
then the entries backed on each side, with and without the bit now.
"""

import argparse
import collections
import math
import re
import sys
import textwrap


def wilson_low(k, n, z):
    if n == 0:
        return 0.0
    p = k / n
    d = 1 + z * z / n
    c = p + z * z / (2 * n)
    r = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n))
    return (c - r) / d


def read_classes(paths):
    """{entry name: set of class words} from pattern source files."""
    out = {}
    name = None
    for path in paths:
        with open(path) as f:
            for line in f:
                m = re.match(r'^pattern\s+(\S+)', line)
                if m:
                    name = m.group(1)
                    out[name] = set()
                    continue
                m = re.match(r'^class\s+(.*)', line)
                if m and name:
                    out[name] = set(m.group(1).split())
    return out


def read_effects(path):
    """(base counts, per-entry counts, first examples).  Counts are
    [own weak plays, defended, opp weak plays, attacked]."""
    base = [0, 0, 0, 0]
    near = [0, 0, 0, 0]
    per = collections.defaultdict(lambda: [0, 0, 0, 0])
    example = {}
    with open(path) as f:
        for line in f:
            p = line.split()
            if not p:
                continue
            if p[0] in 'WN':
                ow, pw, de, at = map(int, p[1:5])
                cnt = base if p[0] == 'W' else near
            elif p[0] == 'E':
                ow, pw, de, at = map(int, p[2:6])
                cnt = per[p[1]]
                example.setdefault((p[1], 'D' if ow and de else 'A' if pw and at else ''),
                                   ' '.join(p[6:]))
            else:
                continue
            if ow:
                cnt[0] += 1
                cnt[1] += de
            if pw:
                cnt[2] += 1
                cnt[3] += at
    return base, near, per, example


def shares(base, near):
    """The bar on each side: the higher share of the two base lines."""
    def share(c, i):
        return c[i + 1] / c[i] if c[i] else 1.0
    return max(share(base, 0), share(near, 0)), max(share(base, 2), share(near, 2))


def backed(cnt, bars, min_plays, z, margin=0.0, one_side=False):
    """(defence backed, attack backed) of an entry's counts."""
    bd, ba = bars
    d = cnt[0] >= min_plays and wilson_low(cnt[1], cnt[0], z) > bd
    a = cnt[2] >= min_plays and wilson_low(cnt[3], cnt[2], z) > ba
    if one_side and d and a:
        return False, False
    return (d and wilson_low(cnt[1], cnt[0], z) > bd + margin,
            a and wilson_low(cnt[3], cnt[2], z) > ba + margin)


def apply_bits(path, bits, notes):
    """Adds the class words of BITS ({name: [word, ...]}) to the entries of
    the pattern source PATH, each with the evidence line of NOTES before its
    example.  Returns the number of entries changed."""
    with open(path) as f:
        lines = f.read().split('\n')
    out = []
    name = None
    changed = 0
    i = 0
    while i < len(lines):
        line = lines[i]
        m = re.match(r'^pattern\s+(\S+)', line)
        if m:
            name = m.group(1) if m.group(1) in bits else None
            out.append(line)
            if name:
                changed += 1
                if not (i + 1 < len(lines) and lines[i + 1].startswith('class ')):
                    out.append('class ' + ' '.join(bits[name]))
            i += 1
            continue
        if name and line.startswith('class '):
            words = line.split()[1:]
            out.append('class ' + ' '.join(words + [w for w in bits[name] if w not in words]))
        elif name and line == 'example':
            out.extend(notes[name])
            out.append(line)
            name = None
        else:
            out.append(line)
        i += 1
    with open(path, 'w') as f:
        f.write('\n'.join(out))
    return changed


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('effects')
    ap.add_argument('pat_db', nargs='+')
    ap.add_argument('--min-plays', type=int, default=30)
    ap.add_argument('--z', type=float, default=1.96)
    ap.add_argument('--margin', type=float, default=0.0,
                    help='points (of 100) the lower bound must lie above the base share')
    ap.add_argument('--one-side', action='store_true',
                    help='back no side of an entry backed on both')
    ap.add_argument('--leave-out', default='',
                    help='NAME,... entries not to back (e.g. those whose move always '
                    'captures: the capture\'s own reason names the dragon already)')
    ap.add_argument('--apply', action='store_true',
                    help='add the backed bits to the entries of the PAT_DB files, '
                    'each with its evidence before its example')
    args = ap.parse_args(argv)

    classes = read_classes(args.pat_db)
    leave_out = set(n for n in args.leave_out.split(',') if n)
    base, near, per, example = read_effects(args.effects)
    bars = shares(base, near)
    for what, c in (('5x5 square', base), ('3x3 square', near)):
        print('# base line: every sampled play with a weak dragon in the %s' % what)
        print('#   own weak dragon: %d plays, defended %d (%.1f %%)'
              % (c[0], c[1], 100.0 * c[1] / max(1, c[0])))
        print('#   opponent weak dragon: %d plays, attacked %d (%.1f %%)'
              % (c[2], c[3], 100.0 * c[3] / max(1, c[2])))
    print('# backed: at least %d plays and the Wilson lower bound (z %.2f) above the'
          ' higher base share (defence %.1f %%, attack %.1f %%)%s%s'
          % (args.min_plays, args.z, 100 * bars[0], 100 * bars[1],
             ' by %g points' % args.margin if args.margin else '',
             '; an entry backed on both sides gets neither' if args.one_side else ''))
    if leave_out:
        print('# left out: %s' % ' '.join(sorted(leave_out)))
    print('# entry      classes now  own-weak defended  share  low | opp-weak attacked'
          '  share  low | backed')
    rows = []
    for name in sorted(per, key=lambda n: -(per[n][0] + per[n][2])):
        c = per[name]
        d, a = backed(c, bars, args.min_plays, args.z, args.margin / 100.0, args.one_side)
        if name in leave_out:
            d = a = False
        now = classes.get(name, set())
        tag = ('D' if 'STRATEGIC_DEFENSE' in now else '-') + \
              ('A' if 'STRATEGIC_ATTACK' in now else '-')
        rows.append((name, d, a, now))
        print('%-12s %-11s %8d %9d %5.1f %5.1f | %8d %8d %5.1f %5.1f | %s%s' % (
            name, tag, c[0], c[1], 100 * c[1] / c[0] if c[0] else 0,
            100 * wilson_low(c[1], c[0], args.z), c[2], c[3],
            100 * c[3] / c[2] if c[2] else 0, 100 * wilson_low(c[3], c[2], args.z),
            'D' if d else '', 'A' if a else ''))
    for side, idx, word in (('defence', 1, 'STRATEGIC_DEFENSE'), ('attack', 2, 'STRATEGIC_ATTACK')):
        yes = [r[0] for r in rows if r[idx]]
        had = [n for n in yes if word in classes.get(n, set())]
        new = [n for n in yes if word not in classes.get(n, set())]
        lacking = sorted(n for n, cl in classes.items() if word in cl
                         and not any(r[0] == n and r[idx] for r in rows))
        print('# %s backed: %d (with the bit now %d, without %d)' % (side, len(yes), len(had),
                                                                    len(new)))
        print('#   without the bit: %s' % ' '.join(new))
        print('#   with the bit, not backed: %s' % ' '.join(lacking))
        for n in new:
            print('#   example %s %s: %s' % (side, n, example.get((n, 'D' if idx == 1 else 'A'), '')))
    if args.apply:
        bits, notes = {}, {}
        for name, d, a, now in rows:
            for ok, word, side, k, key in ((d, 'STRATEGIC_DEFENSE', 'defence', 0, 'D'),
                                           (a, 'STRATEGIC_ATTACK', 'attack', 2, 'A')):
                if not ok or word in now:
                    continue
                c = per[name]
                bits.setdefault(name, []).append(word)
                what = ('an own weak dragon stronger' if key == 'D'
                        else 'an opponent weak dragon weaker or captured it')
                text = ('Strategic %s: played beside a weak dragon it names in %d sampled'
                        ' plays of the games, it made %s in %d (%.0f %%; every play beside'
                        ' one: %.0f %%), first %s (strategic_effect, stratbits.py).'
                        % (side, c[k], what, c[k + 1], 100.0 * c[k + 1] / c[k],
                           100 * bars[k // 2], example.get((name, key), '')))
                notes.setdefault(name, []).extend(
                    '# ' + l for l in textwrap.wrap(text, 70))
        for path in args.pat_db:
            print('# %s: %d entries changed' % (path, apply_bits(path, bits, notes)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
