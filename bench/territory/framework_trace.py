#!/usr/bin/env python3
"""Why the engine passes over a framework playing check.

    framework_trace.py DRIVER [FIXTURE.sgf ...]

For each fixture (default: tests/playing/fixtures/framework_answer_*.sgf
and framework_reduce_lower_right_19.sgf) the driver generates White's move
at its default level and the script prints:
  - the engine's choice and the best of the fixture's expected moves, each
    with its value parts (territory, strategy, minimum) and move reasons;
  - for an answer check, the invader's dragon data (owl status, weakness),
    the invader being the Black stone nearest to the middle of the
    expected moves;
  - the territory margin (White minus Black, summed territory_value) with
    Black to move, the record a White move is valued against: without the
    invader, with it, and after the expected move and after the choice.
bench/territory/README.md has the table this printed on main 62184db.
"""
import glob
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'harness', 'gtp'))
from gtp_client import Engine  # noqa: E402

COLUMNS = 'ABCDEFGHJKLMNOPQRST'


def vertex(sgf_point, size):
    return COLUMNS[ord(sgf_point[0]) - 97] + str(size - (ord(sgf_point[1]) - 97))


def read_fixture(path):
    text = open(path).read()
    size = int(re.search(r'SZ\[(\d+)\]', text).group(1))
    stones = {}
    for colour, key in (('black', 'AB'), ('white', 'AW')):
        m = re.search(key + r'((?:\[[a-s]{2}\])+)', text)
        stones[colour] = [vertex(p, size) for p in re.findall(r'\[([a-s]{2})\]', m.group(1))] if m else []
    expected = re.search(r'reg_genmove: ([^\n\]]*)', text).group(1).split()
    return size, stones, expected


def xy(v, size):
    return COLUMNS.index(v[0]), int(v[1:])


def set_up(engine, size, stones, drop=(), extra=()):
    engine.cmd('boardsize %d' % size)
    engine.cmd('clear_board')
    for colour in ('black', 'white'):
        for v in stones[colour]:
            if v not in drop:
                engine.cmd('play %s %s' % (colour, v))
    for colour, v in extra:
        engine.cmd('play %s %s' % (colour, v))


def margin(engine):
    values = [float(x) for x in engine.cmd('initial_influence black territory_value').split()]
    return sum(values)


def reasons_by_point(text):
    blocks, current = {}, None
    for line in text.split('\n'):
        m = re.match(r'([A-T]\d+): value', line)
        if m:
            current = m.group(1)
            blocks[current] = [line]
        elif current:
            blocks[current].append(line)
    return blocks


def trace(engine, path):
    name = os.path.basename(path)[:-4]
    size, stones, expected = read_fixture(path)
    engine.cmd('loadsgf ' + path)
    top = engine.cmd('top_moves white').split()
    blocks = reasons_by_point(engine.cmd('move_reasons'))
    valued = sorted(((float(re.search(r'value ([-\d.]+)', b[0]).group(1)), p)
                     for p, b in blocks.items() if p in expected), reverse=True)
    choice = top[0] if top else 'PASS'
    print('=====', name)
    print('top:', ' '.join(top))
    print('-- choice')
    print('\n'.join(blocks.get(choice, [choice + ': no reasons'])))
    best = valued[0][1] if valued else None
    print('-- best expected move')
    print('\n'.join(blocks[best]) if best else 'no expected move has a value or a reason')

    # The invader: the Black stone nearest the middle of the expected moves.
    points = [xy(v, size) for v in expected]
    mx = sum(p[0] for p in points) / len(points)
    my = sum(p[1] for p in points) / len(points)
    near = sorted(stones['black'], key=lambda v: (xy(v, size)[0] - mx) ** 2 + (xy(v, size)[1] - my) ** 2)
    invader = near[0] if near and '_answer_' in name else None
    if invader:
        data = engine.cmd('dragon_data ' + invader)
        keep = [' '.join(line.split()) for line in data.split('\n')
                if line.split() and line.split()[0] in ('size', 'effective_size', 'owl_status', 'weakness')]
        print('-- invader %s: %s' % (invader, ' | '.join(keep)))
        dragon = engine.cmd('dragon_stones ' + invader).split()
        set_up(engine, size, stones, drop=dragon)
        before = margin(engine)
        set_up(engine, size, stones)
        with_invader = margin(engine)
        print('-- margin W-B, Black to move: without the invader %.1f, with it %.1f (cost %.1f)'
              % (before, with_invader, before - with_invader))
    else:
        set_up(engine, size, stones)
        with_invader = margin(engine)
        print('-- margin W-B, Black to move: %.1f' % with_invader)
    for label, move in (('best expected', best), ('choice', choice)):
        if move and move != 'PASS':
            set_up(engine, size, stones, extra=[('white', move)])
            print('   after the %s %s: %+.1f' % (label, move, margin(engine) - with_invader))
    print(flush=True)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    fixtures = sys.argv[2:] or sorted(
        glob.glob(os.path.join(ROOT, 'tests/playing/fixtures/framework_answer_*.sgf'))
        + glob.glob(os.path.join(ROOT, 'tests/playing/fixtures/framework_reduce_lower_right_19.sgf')))
    engine = Engine(sys.argv[1])
    for path in fixtures:
        trace(engine, os.path.abspath(path))


if __name__ == '__main__':
    main()
