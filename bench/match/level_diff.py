#!/usr/bin/env python3
"""Where two levels of the engine part ways in a match's records.

    level_diff.py ENGINE moves  DIR SIDE LEVEL OTHER   > moves.txt
    level_diff.py ENGINE judge  DIR LEVEL moves.txt
    level_diff.py ENGINE passes DIR LEVEL_A LEVEL_B

DIR holds gomatch's records (game-NNN.sgf; program A is Black in odd games).
"moves": for every move SIDE (a or b) played at LEVEL, the move OTHER would
have played in the same position; one line per game with the points where
they differ ("move:played/other"), and how often they agree.
"judge": from each such point, plays the game out twice with LEVEL on both
sides, once from each move, and compares the engine's final scores for the
mover ("+": the move played did better).
"passes": where each side first passed, with the engine's score estimate
there, against the game's result.
"""
import glob
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                '..', '..', 'tools', 'harness', 'gtp'))
from gtp_client import Engine  # noqa: E402

COLUMNS = 'ABCDEFGHJKLMNOPQRST'


def records(directory):
    for name in sorted(glob.glob(directory + '/game-*.sgf')):
        text = open(name).read()
        number = int(re.search(r'game-(\d+)', name).group(1))
        size = int(re.search(r'SZ\[(\d+)\]', text).group(1))
        result = re.search(r'RE\[([^\]]*)\]', text).group(1)
        moves = re.findall(r';([BW])\[([a-s]{0,2})\]', text)
        yield name, number, size, result, moves


def vertex(sgf_point, size):
    if sgf_point == '':
        return 'PASS'
    return COLUMNS[ord(sgf_point[0]) - 97] + str(size - (ord(sgf_point[1]) - 97))


def score_for_black(answer):
    if answer[:2] in ('B+', 'W+'):
        value = float(answer[2:].split()[0])
        return value if answer[0] == 'B' else -value
    return 0.0


def moves_mode(engine, directory, side, level, other):
    total = same = 0
    for name, number, size, result, moves in records(directory):
        a_black = number % 2 == 1
        colour = 'B' if a_black == (side == 'a') else 'W'
        differ = []
        for k, (c, point) in enumerate(moves):
            if c != colour:
                continue
            engine.cmd('loadsgf %s %d' % (name, k + 1))
            engine.cmd('level ' + other)
            answer = engine.cmd('genmove ' + c.lower()).upper()
            total += 1
            played = vertex(point, size)
            if answer == played:
                same += 1
            else:
                differ.append('%d:%s/%s' % (k + 1, played, answer))
        print('game %d %s played %s (%s): %s' % (number, result, colour, level, ' '.join(differ)),
              flush=True)
    print('same move %d of %d' % (same, total))


def play_out(engine, name, before, colour, move, level, limit=300):
    engine.cmd('loadsgf %s %d' % (name, before + 1))
    engine.cmd('level ' + level)
    engine.cmd('play %s %s' % (colour, move))
    to_move = 'w' if colour == 'b' else 'b'
    passes = 1 if move.upper() == 'PASS' else 0
    for _ in range(limit):
        answer = engine.cmd('genmove ' + to_move)
        passes = passes + 1 if answer.upper() == 'PASS' else 0
        if passes >= 2:
            break
        to_move = 'w' if to_move == 'b' else 'b'
    score = score_for_black(engine.cmd('final_score'))
    return score if colour == 'b' else -score


def judge_mode(engine, directory, level, moves_file):
    tally = {'+': 0, '-': 0, '=': 0}
    for line in open(moves_file):
        m = re.match(r'game (\d+) \S+ played ([BW]) \(\S+\): (.*)', line)
        if not m:
            continue
        name = '%s/game-%03d.sgf' % (directory, int(m.group(1)))
        colour = m.group(2).lower()
        for item in m.group(3).split():
            k, pair = item.split(':')
            played, other = pair.split('/')
            a = play_out(engine, name, int(k) - 1, colour, played, level)
            b = play_out(engine, name, int(k) - 1, colour, other, level)
            tag = '=' if a == b else ('+' if a > b else '-')
            tally[tag] += 1
            print('game %s move %s: played %s %+.1f, other %s %+.1f %s'
                  % (m.group(1), k, played, a, other, b, tag), flush=True)
    print('played move better %d, worse %d, same %d' % (tally['+'], tally['-'], tally['=']))


def passes_mode(engine, directory, level_a, level_b):
    for name, number, size, result, moves in records(directory):
        a_black = number % 2 == 1
        seen = set()
        notes = []
        for k, (c, point) in enumerate(moves):
            if point != '' or c in seen:
                continue
            seen.add(c)
            level = level_a if (c == 'B') == a_black else level_b
            engine.cmd('level ' + level)
            engine.cmd('loadsgf %s %d' % (name, k + 1))
            estimate = engine.cmd('estimate_score').split()[0]
            notes.append('%s (level %s) passes at move %d, estimate %s' % (c, level, k + 1, estimate))
        print('game %d %s, %d moves: %s' % (number, result, len(moves), '; '.join(notes)))


def main(argv):
    if len(argv) < 3 or argv[2] not in ('moves', 'judge', 'passes'):
        sys.stderr.write(__doc__)
        return 2
    engine = Engine(argv[1])
    mode, args = argv[2], argv[3:]
    if mode == 'moves' and len(args) == 4:
        moves_mode(engine, *args)
    elif mode == 'judge' and len(args) == 3:
        judge_mode(engine, *args)
    elif mode == 'passes' and len(args) == 3:
        passes_mode(engine, *args)
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
