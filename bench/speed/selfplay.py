#!/usr/bin/env python3
"""Level-5 self-play games of mokan-gtp, saved as SGF: the source of the
instruction benchmark's openings, middle games and endgames.

  selfplay.py MOKAN_GTP SIZE SEED OUT.sgf [--level N] [--max-moves N]
              [--random N]

--random N first plays N seeded random legal moves (the "random fight"
positions: a crowded board full of weak groups); the engine then plays both
sides until two passes, a resignation or --max-moves.
"""
import argparse
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                '..', '..', 'tools', 'harness', 'gtp'))
from gtp_client import Engine  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("gtp")
    ap.add_argument("size", type=int)
    ap.add_argument("seed", type=int)
    ap.add_argument("out")
    ap.add_argument("--level", type=int, default=5)
    ap.add_argument("--max-moves", type=int, default=400)
    ap.add_argument("--random", type=int, default=0)
    a = ap.parse_args()
    g = Engine([a.gtp, "--seed", str(a.seed)])
    g.cmd("boardsize %d" % a.size)
    g.cmd("clear_board")
    g.cmd("komi 7.5")
    g.cmd("level %d" % a.level)
    rng = random.Random(a.seed)
    colors = ["b", "w"]
    n = 0
    letters = "ABCDEFGHJKLMNOPQRST"[:a.size]
    while n < a.random:
        v = "%s%d" % (rng.choice(letters), rng.randint(1, a.size))
        if g.cmd("is_legal %s %s" % (colors[n % 2], v)) == "1":
            g.cmd("play %s %s" % (colors[n % 2], v))
            n += 1
    passes = 0
    while n < a.max_moves and passes < 2:
        m = g.cmd("genmove " + colors[n % 2]).lower()
        n += 1
        if m == "resign":
            break
        passes = passes + 1 if m == "pass" else 0
        print(n, m, file=sys.stderr, flush=True)
    g.cmd("printsgf " + a.out)
    g.cmd("quit")


if __name__ == "__main__":
    main()
