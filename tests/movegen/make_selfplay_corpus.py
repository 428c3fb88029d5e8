#!/usr/bin/env python3
"""Writes the self-play corpus of the move generator's legality test.

The engine plays itself through the test driver on 9x9, 13x13 and 19x19
at a low level.  Each game starts from a few seeded random stones (so that
the games differ even where the engine's opening is always the same) and
goes on until two passes or a move cap; games are added per board size
until the size has its share of positions.  One game a line:
"SIZE SEED MOVE MOVE ..." (driver notation, PASS for a pass) after a
comment header.  The test replays each game and asks genmove for the side
to move at every position.

  make_selfplay_corpus.py DRIVER > tests/movegen/data/selfplay_corpus.txt
"""
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "tools", "harness", "gtp"))
from gtp_client import Engine  # noqa: E402

# Board size: (positions wanted, most moves of a game, level).
SIZES = [(9, 100, 80, 0), (13, 60, 60, 0), (19, 60, 60, 0)]
MOST_GAMES = 40


def vertex(size, row, col):
    return "ABCDEFGHJKLMNOPQRST"[col] + str(size - row)


def play_game(driver, size, seed, most, level):
    for command in ("boardsize %d" % size, "clear_board", "komi 6.5",
                    "set_random_seed %d" % seed, "level %d" % level):
        driver.cmd(command)
    rng = random.Random(seed)
    moves = []
    color = "black"
    # The seeded opening: up to four stones away from the edge.
    for _ in range(seed % 5):
        while True:
            v = vertex(size, rng.randrange(1, size - 1), rng.randrange(1, size - 1))
            if driver.cmd("is_legal %s %s" % (color, v)) == "1":
                break
        driver.cmd("play %s %s" % (color, v))
        moves.append(v)
        color = "white" if color == "black" else "black"
    passes = 0
    while len(moves) < most and passes < 2:
        move = driver.cmd("genmove " + color).upper()
        moves.append(move)
        passes = passes + 1 if move == "PASS" else 0
        color = "white" if color == "black" else "black"
    return moves


def main():
    driver = Engine(sys.argv[1])
    print("# Self-play games of the engine for the move generator's legality")
    print("# test, written by tests/movegen/make_selfplay_corpus.py.")
    print("# One game a line: board size, seed, the moves (PASS for a pass).")
    seed = 1
    for size, wanted, most, level in SIZES:
        positions = 0
        games = 0
        while positions < wanted and games < MOST_GAMES:
            moves = play_game(driver, size, seed, most, level)
            print("%d %d %s" % (size, seed, " ".join(moves)))
            positions += len(moves) + 1
            games += 1
            seed += 1
    driver.p.stdin.close()
    driver.p.wait()


if __name__ == "__main__":
    main()
