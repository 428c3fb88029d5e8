#!/usr/bin/env python3
"""endscore.py (given as the argument): area owners with dead stones,
captures, the edge shapes seen from every side, swings, the hand-written
entries a shape overlaps, the driver's own value of a move and the plays
it is asked at, and the held-out month refused."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(sys.argv.pop(1))))
import endscore  # noqa: E402


def empty():
    return [['.'] * endscore.SIZE for _ in range(endscore.SIZE)]


class AreaOwners(unittest.TestCase):
    def test_dead_stones_count_for_the_other_side(self):
        # A black wall on column E; a dead white stone inside Black's side.
        board = empty()
        for y in range(19):
            board[y][4] = 'X'
            board[y][5] = 'O'
        board[3][1] = 'O'
        owner, neutral = endscore.area_owners(board, {(1, 3)})
        self.assertEqual(neutral, [])
        self.assertEqual(owner[3][1], 'X')
        flat = [c for row in owner for c in row]
        self.assertEqual(flat.count('X'), 5 * 19)
        self.assertEqual(flat.count('O'), 14 * 19)

    def test_a_region_both_colours_border_belongs_to_no_one(self):
        board = empty()
        board[0][0] = 'X'
        board[18][18] = 'O'
        owner, neutral = endscore.area_owners(board, set())
        self.assertEqual(neutral, [361 - 2])
        self.assertEqual(owner[9][9], '.')


class Play(unittest.TestCase):
    def test_capture_and_suicide(self):
        board = empty()
        for xy, c in (((1, 0), 'X'), ((0, 0), 'O'), ((0, 1), 'X')):
            endscore.play(board, xy, c)
        self.assertEqual(board[0][0], '.')       # captured in the corner
        endscore.play(board, (0, 0), 'O')          # suicide takes itself off
        self.assertEqual(board[0][0], '.')


class EdgeShapes(unittest.TestCase):
    def test_every_edge_gives_the_same_key(self):
        # A first-line move beside an opponent stone under an own stone,
        # drawn on each of the four sides.
        keys = set()
        for move, opp, own in (
                ((9, 18), (10, 18), (9, 17)),      # bottom
                ((9, 0), (8, 0), (9, 1)),          # top
                ((0, 9), (0, 10), (1, 9)),         # left
                ((18, 9), (18, 8), (17, 9))):      # right
            board = empty()
            board[opp[1]][opp[0]] = 'X'
            board[own[1]][own[0]] = 'O'
            frame = endscore.to_edge_frame(move)[0]
            keys.add(endscore.local_shape(board, move, 'O', frame))
        self.assertEqual(keys, {'0:..X/.O.'})
        # Seen by the other side, the colours swap.
        self.assertEqual(endscore.local_shape(board, move, 'X', frame), '0:..O/.X.')

    def test_second_line_rows_and_the_nearest_edge_near_a_corner(self):
        board = empty()
        board[9][0] = 'X'
        frame = endscore.to_edge_frame((1, 9))[0]
        self.assertEqual(endscore.local_shape(board, (1, 9), 'O', frame), '1:.X./.../...')
        # On the first line beside the corner the side edge is off the
        # window's end; the window follows the first line, not the side.
        frame = endscore.to_edge_frame((0, 17))[0]
        self.assertEqual(endscore.local_shape(board, (0, 17), 'O', frame), '0:.../...')
        frame = endscore.to_edge_frame((0, 18))[0]
        self.assertEqual(endscore.local_shape(board, (0, 18), 'O', frame), '0:#../#..')


class Swings(unittest.TestCase):
    def test_swing_adds_both_sides_means(self):
        outcomes = {'0:..X/.O.': [4, 6], '0:..O/.X.': [-1, 1, 0]}
        rows = endscore.swings(outcomes, 2)
        self.assertEqual(rows, [('0:..O/.X.', 3, 2, 5.0), ('0:..X/.O.', 2, 3, 5.0)])
        self.assertEqual(endscore.swings(outcomes, 3), [])

    def test_a_shape_that_is_its_own_swap_is_listed_once(self):
        rows = endscore.swings({'0:.../...': [1, 2]}, 1)
        self.assertEqual(rows, [('0:.../...', 2, 2, 3.0)])


class HandWritten(unittest.TestCase):
    # A first-line hane under X's stone from a second-line O stone, as
    # drawn at the bottom edge.
    HANE = ['?OX?', '?.*.']

    def test_overlap_needs_the_same_line_and_agreeing_points(self):
        cases = (
            ('0:.../OX.', True),      # as drawn
            ('0:.../.XO', True),      # its mirror image
            ('0:.../XX.', False),     # an X stone where O must stand
            ('0:X../OX.', False),     # a stone where the diagram wants empty
            ('1:.../.../OX.', False),  # one line higher
        )
        for key, want in cases:
            self.assertEqual(endscore.overlaps(key, self.HANE, True), want, key)

    def test_a_centre_diagram_overlaps_in_any_orientation(self):
        # X above the move and O beside it: turned a quarter, X beside
        # the move and O below it, which the edge shape does not show.
        self.assertTrue(endscore.overlaps('0:X../...', ['?X?', 'O*?'], False))
        self.assertFalse(endscore.overlaps('0:X../...', ['?X?', 'O*?'], True))


class Entries(unittest.TestCase):
    def test_an_entry_draws_the_move_and_keeps_off_the_movers_territory(self):
        # A second-line shape: O beside the move's upper left, X above it.
        text = endscore.entry('EE1', '1:.../.../OX.', 40, 35, 3.0, 826, '2010-01', 150)
        lines = text.split('\n')
        self.assertIn('attr min_territory 1.5', lines)
        d = lines.index('diagram')
        self.assertEqual(lines[d + 1:d + 5], ['OX.  AX.', '.*.  .*.', '...  ...', '---'])
        # The guard comes before the example, where patc reads a constraint;
        # without it the shape also matches inside the mover's own area.
        self.assertLess(lines.index('constraint territory(*) != O'), lines.index('example'))
        self.assertNotIn('symmetry 4', lines)

    def test_a_shape_that_is_its_own_mirror_image_is_tried_in_the_turns_only(self):
        # X on both sides of the move and below it: all eight orientations
        # would find it twice at its move.
        lines = endscore.entry('EE2', '0:X.X/.X.', 173, 79, 5.37, 826, '2010-01', 150).split('\n')
        self.assertEqual(lines[2], 'symmetry 4')
        d = lines.index('diagram')
        self.assertEqual(lines[d + 1:d + 4], ['.X.  .A.', 'X*X  X*X', '---'])


class FakeDriver:
    """Answers the queries of the example check: the points of COLUMNS are
    White's territory until a black stone stands in one of the columns
    REACH; every dragon has the status STATUS."""
    def __init__(self, columns, reach, status='alive'):
        self.columns, self.reach, self.status, self.black = columns, reach, status, set()

    def cmd(self, line):
        words = line.split()
        if words[0] == 'clear_board':
            self.black = set()
        elif words[0] == 'play' and words[1] == 'b':
            self.black.add(endscore.from_gtp(words[2])[0])
        elif words[0] == 'dragon_status':
            return self.status
        elif words[0] == 'initial_influence':
            reached = bool(self.black & self.reach)
            owned = {'white_influence': 1.0, 'black_influence': 1.0 if reached else 0.0,
                     'territory_value': 0.0 if reached else 1.0}[words[2]]
            return '\n'.join(' '.join('%.2f' % (owned if x in self.columns else 0.0)
                                       for x in range(endscore.SIZE))
                             for _ in range(endscore.SIZE))
        return ''


class Examples(unittest.TestCase):
    # The build sets a 7-wide example at the bottom edge, columns 6..12;
    # the move of this diagram is in column 9.
    ROWS = ['OOX', '.*O', '...']

    def test_an_example_where_the_entry_fires_stays_bare(self):
        self.assertEqual(endscore.example_rows(self.ROWS, FakeDriver(set(), set())),
                         ['..OOX..', '....O..', '.......'])
        self.assertEqual(endscore.example_rows(['.X.', 'O*.'], None), ['...X...', '..O....'])

    def test_the_fewest_stones_that_let_the_entry_fire_are_added(self):
        # The point is O's until X stands right of the shape: carrying the
        # right column outwards (X above, O below) does it with 4 stones;
        # X's stones on the left alone never do.
        self.assertEqual(endscore.example_rows(self.ROWS, FakeDriver({9}, {11, 12})),
                         ['..OOXXX', '....OOO', '.......'])

    def test_no_example_where_the_shapes_stones_are_dead(self):
        self.assertIsNone(endscore.example_rows(self.ROWS, FakeDriver(set(), set(), 'dead')))
        # O's critical stones turn the entry off too; X's do not.
        self.assertIsNone(endscore.example_rows(['OX.', '.*.'],
                                                FakeDriver(set(), set(), 'critical')))
        self.assertIsNotNone(endscore.example_rows(['.X.', '.*.'],
                                                   FakeDriver(set(), set(), 'critical')))


class ScoreDriver:
    """Answers influence_score as White's stones minus Black's on the
    board, plus BONUS for the colour to move (as the initial influence
    favours it); a play on a point in ILLEGAL is refused."""
    def __init__(self, bonus=5.0, illegal=()):
        self.bonus, self.illegal, self.stones = bonus, set(illegal), []

    def cmd(self, line):
        words = line.split()
        if words[0] == 'play':
            if words[2] in self.illegal:
                raise RuntimeError('illegal move')
            self.stones.append(words[1])
        elif words[0] == 'undo':
            self.stones.pop()
        elif words[0] == 'influence_score':
            w = self.stones.count('w') - self.stones.count('b')
            w += self.bonus if words[1] == 'w' else -self.bonus
            return '0' if w == 0 else ('W+%.1f' % w if w > 0 else 'B+%.1f' % -w)
        return ''


class DriverValue(unittest.TestCase):
    def test_the_swing_is_seen_from_the_owner_and_ignores_the_side_to_move(self):
        # One stone more for the owner against one more for the opponent:
        # a swing of 2 for either colour, whatever the bonus to move.
        for bonus in (0.0, 5.0, 30.0):
            self.assertAlmostEqual(endscore.engine_swing(ScoreDriver(bonus), 'O', (3, 18)), 2.0)
            self.assertAlmostEqual(endscore.engine_swing(ScoreDriver(bonus), 'X', (3, 18)), 2.0)
        self.assertIsNone(endscore.engine_swing(ScoreDriver(illegal={'D1'}), 'X', (3, 18)))
        self.assertEqual(endscore.white_score('B+2.5 (upper bound)'), -2.5)

    def test_agreement_needs_plays_sign_and_size(self):
        import tempfile
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, 'agree.txt')
            with open(path, 'w') as f:
                f.write('# key\tvalue\tplays\tmedian\tmean\tagree\texample\n')
                f.write('0:..X/.OO\t2.00\t12\t2.50\t2.90\tyes\t2010-04#3@170\n')
                f.write('0:..O/.XX\t2.00\t3\t-\t-\tno\t-\n')
                # The driver counts more than the games (4.5 against 1.0)
                # and far less (0.6 against 3.5).
                f.write('1:.../..X/.O.\t1.00\t16\t4.50\t5.10\tno\t2010-04#9@200\n')
                f.write('0:..X/O.X\t3.50\t16\t0.60\t2.00\tno\t2010-04#4@260\n')
            self.assertEqual(endscore.agreement(path),
                             {'0:..X/.OO': (12, '2.50', True), '0:..O/.XX': (3, '-', False),
                              '1:.../..X/.O.': (16, '4.50', False),
                              '0:..X/O.X': (16, '0.60', False)})
            # A minimum below the driver's own count is no disagreement.
            floor = endscore.agreement(path, floor_only=True)
            self.assertEqual([floor[k][2] for k in sorted(floor)],
                             [False, True, False, True])


class AgreeSamples(unittest.TestCase):
    def test_half_played_half_taken_one_play_a_game(self):
        import lzma
        import tempfile
        # White's C1 under its own C2, beside Black's D1,
        # in three games: White plays it in the first two, Black takes the
        # point first in the third.  Move numbers count from 1; the shape
        # is looked at from move 3 on.
        lines = [';B[ar];W[cr];B[ds];W[cs]', ';B[ar];W[cr];B[ds];W[cs];B[ss];W[qs]',
                 ';B[ar];W[cr];B[ds];W[qq];B[cs]']
        with tempfile.TemporaryDirectory() as d:
            with lzma.open(os.path.join(d, '2010-04.txt.xz'), 'wt') as f:
                f.write('\n'.join(lines) + '\n')
            board = empty()
            endscore.play(board, (2, 17), 'O')
            endscore.play(board, (3, 18), 'X')
            key = endscore.local_shape(board, (2, 18), 'O', endscore.to_edge_frame((2, 18))[0])
            got = [s[:6] for s in endscore.agree_samples(d, ['2010-04'], {key}, 4, 3)]
            self.assertEqual(got, [('2010-04', 0, 4, key, 'O', (2, 18)),
                                   ('2010-04', 1, 4, key, 'O', (2, 18)),
                                   ('2010-04', 2, 5, key, 'O', (2, 18))])
            got = [s[:6] for s in endscore.agree_samples(d, ['2010-04'], {key}, 2, 3)]
            self.assertEqual([s[1] for s in got], [0, 2])


class HeldOut(unittest.TestCase):
    def test_the_held_out_month_is_refused(self):
        with self.assertRaises(SystemExit):
            endscore.sample_games('/nonexistent', ['2010-06'], 1, 0, 1)


if __name__ == '__main__':
    unittest.main()
