#!/usr/bin/env python3
"""The mined opening shapes that enter the opening-shape table.

    fusekipat_select.py MINED.db HAND.db OUT.db [--limit N] [--first-number K]

MINED.db is shapemine's fusekipat.db (tools/knowledge/shapemine), HAND.db
the hand-written opening shapes (patterns/db/fusekipat.db).  An entry is
left out when
  - it has fewer than 17 elements (points other than '?'): the opening
    shapes are wide areas of 17 or more points, so the miner's 3x3 shapes
    belong to the shape table, not here;
  - a hand-written entry repeats it: with its move on the mined move, the
    hand-written diagram agrees with the mined example on every point the
    example shows (the points beyond the example window are not known and
    do not count against it) and has a stone inside the window.  The mined
    shape is then a piece of the hand-written one, and entering both would
    count that opening move twice.  (covered.py asks for a complete match,
    which a wide hand-written diagram never finds in a mined example.)
The kept entries keep the miner's order (most played first) up to
--limit (130), are renamed F<K>, F<K+1>, ... (--first-number, 501), and
keep only the class bits of the opening table (territory, moyo, strategic
attack and defence, not while scoring); the miner's cut and connection
findings stay in each entry's comment.  OUT.db gets the miner's header,
then what was left out and why.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                '..', 'shapemine'))
import covered  # noqa: E402

OPENING_CLASSES = ('EXPAND_TERRITORY', 'EXPAND_MOYO', 'STRATEGIC_ATTACK',
                   'STRATEGIC_DEFENSE', 'SKIP_IN_SCORING')
MIN_ELEMENTS = 17


def agrees_seen(pat, board):
    """covered.agrees, with the points outside the window left open."""
    if board == covered.UNKNOWN:
        return True
    return covered.agrees(pat, board)


def repeats_at(orient, ex, r, c):
    stone_inside = False
    for dr, dc, ch in orient:
        b = ex.at(r + dr, c + dc)
        if not agrees_seen(ch, b):
            return False
        if ch in 'XO' and b == ch:
            stone_inside = True
    return stone_inside


def elements(diagram):
    return sum(1 for row in diagram for ch in row if ch in '.OXox*')


def rewrite(block, name):
    out = []
    for line in block:
        if line.startswith('pattern '):
            line = 'pattern %s\n' % name
        elif line.startswith('class '):
            kept = [c for c in line.split()[1:] if c in OPENING_CLASSES]
            line = 'class %s\n' % ' '.join(kept)
        out.append(line)
    return out


def main():
    args = sys.argv[1:]
    limit, first = 130, 501
    for opt in ('--limit', '--first-number'):
        if opt in args:
            k = args.index(opt)
            val = int(args[k + 1])
            del args[k:k + 2]
            if opt == '--limit':
                limit = val
            else:
                first = val
    if len(args) != 3:
        sys.exit(__doc__)
    mined_path, hand_path, out_path = args
    hand = [(name, covered.orientations(covered.diagram_cells(diagram)))
            for name, diagram, _ in covered.read_entries(hand_path)]
    header, blocks = covered.split_blocks(mined_path)
    entries = {name: (diagram, example)
               for name, diagram, example in covered.read_entries(mined_path)}
    small, repeated, kept = [], {}, []
    for block in blocks:
        name = block[0].split()[1]
        diagram, example = entries[name]
        if elements(diagram) < MIN_ELEMENTS:
            small.append(name)
            continue
        ex = covered.Example(example)
        pts = covered.move_points(covered.diagram_cells(diagram), ex)
        by = [hname for hname, orients in hand
              if any(repeats_at(o, ex, r, c) for o in orients for r, c in pts)]
        if not pts:
            by = ['its own example does not show it']
        if by:
            repeated[name] = by
            print(name, 'repeats', ' '.join(by))
            continue
        if len(kept) < limit:
            kept.append((name, block))
    while header and not header[-1].strip():
        header.pop()
    with open(out_path, 'w') as out:
        out.writelines(header)
        out.write('#\n# Selected by tools/knowledge/gameopenings/fusekipat_select.py from the\n')
        out.write('# %d mined entries: %d have fewer than %d elements (3x3 shapes, for the\n'
                  % (len(blocks), len(small), MIN_ELEMENTS))
        out.write('# shape table); %d repeat a hand-written opening shape' % len(repeated))
        out.write(':\n' if repeated else '.\n')
        if repeated:
            out.write('\n'.join(covered.wrap_names(
                ' %s (%s)' % (name, ' '.join(repeated[name])) for name in sorted(repeated)))
                + '\n')
        out.write('# Kept %d (at most %d), renamed F%d on in the miner\'s order (the\n'
                  % (len(kept), limit, first))
        out.write('# miner\'s names in each comment); class bits of the opening table only.\n\n')
        for k, (name, block) in enumerate(kept):
            new = 'F%d' % (first + k)
            block = rewrite(block, new)
            block.insert(1, '# Mined as %s.\n' % name)
            out.writelines(block)
    print('kept %d of %d: %d small, %d repeats' % (len(kept), len(blocks), len(small), len(repeated)))


if __name__ == '__main__':
    main()
