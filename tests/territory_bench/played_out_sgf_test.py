#!/usr/bin/env python3
"""played_out_sgf.py and territory_bench (given as the arguments): a
played-out game becomes a record whose dead stones are the stones its
final owners take from their colour, captured stones are not listed,
games that were not played out are left out, the bench measures the
record, and the held-out month is refused."""
import json
import lzma
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.abspath(sys.argv.pop(1))
BENCH = os.path.abspath(sys.argv.pop(1))

# Black walls off the columns a-e, White holds f-s; White's stone at b4 is
# left dead in Black's area, Black's stone at p4 is captured in White's.
WALL = []
for row in range(19):
    WALL += [('B', 'e' + chr(97 + row)), ('W', 'f' + chr(97 + row))]
MOVES = WALL + [('W', 'bd'), ('B', 'pp'), ('W', 'op'), ('B', 'ca'), ('W', 'qp'),
                ('B', 'cb'), ('W', 'po'), ('B', 'cc'), ('W', 'pq')]


def line_of(moves):
    return ''.join(';%s[%s]' % m for m in moves) + '\n'


def owners():
    # The area count with b4 taken off: columns a-e Black's, f-s White's.
    rows = []
    for y in range(19):
        rows.append(''.join('X' if x <= 4 else 'O' for x in range(19)))
    return rows


class PlayedOut(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        d = self.tmp.name
        self.games = os.path.join(d, 'games')
        os.mkdir(self.games)
        with lzma.open(os.path.join(self.games, '2010-02.txt.xz'), 'wt') as f:
            f.write(line_of(MOVES[:10]))       # line 0: not played out
            f.write(line_of(MOVES))            # line 1: played out
        self.scored = os.path.join(d, 'sc.jsonl')
        with open(self.scored, 'w') as f:
            for k, po in ((0, False), (1, True)):
                f.write(json.dumps({'month': '2010-02', 'game': k,
                                    'played_out': po, 'margin': -99,
                                    'owner': '/'.join(owners())}) + '\n')
        self.out = os.path.join(d, 'out')

    def tearDown(self):
        self.tmp.cleanup()

    def run_script(self, scored):
        return subprocess.run([sys.executable, SCRIPT, scored, '--games', self.games,
                               '--out', self.out], capture_output=True, text=True)

    def test_dead_stones_and_the_bench_reads_the_record(self):
        r = self.run_script(self.scored)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(sorted(os.listdir(self.out)), ['2010-02-00001.sgf'])
        with open(os.path.join(self.out, '2010-02-00001.sgf')) as f:
            sgf = f.read()
        # White's b4 is dead in Black's area; the captured p4 is no stone
        # any more, so nothing of Black's is listed.
        self.assertIn('TB[bd])', sgf)
        self.assertNotIn('TW', sgf)
        self.assertIn(';B[cc];W[pq]', sgf)
        b = subprocess.run([BENCH, '--level', '5', os.path.join(self.out, '2010-02-00001.sgf')],
                           capture_output=True, text=True)
        self.assertIn('1 games used, 0 skipped', b.stdout)

    def test_the_held_out_month_is_refused(self):
        held = os.path.join(self.tmp.name, 'held.jsonl')
        with open(held, 'w') as f:
            f.write(json.dumps({'month': '2010-06', 'game': 0, 'played_out': True,
                                'margin': 0, 'owner': '/'.join(owners())}) + '\n')
        r = self.run_script(held)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn('held-out', r.stderr)


if __name__ == '__main__':
    unittest.main()
