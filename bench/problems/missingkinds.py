#!/usr/bin/env python3
"""What the book's move is where the owl lacks it as a candidate.

Reads the case lines of owlmine reports made with --walled (the kill
problems whose book move B is no candidate at the top of owl_attack
although owl_does_attack B kills; training collections only, the
held-out ones are refused), sets each position up again with the
attacker's ring and sorts B twice:

  kind    what B does on the board, the first that fits: "throw-in" (the
          stone is in atari once played and touches the dragon), "atari"
          (a dragon string beside it is left one liberty), "shortage" (one
          is left two), "placement" (no attacker stone beside it),
          "edge hane" (first line, beside an attacker stone), "contact"
          (any other move beside an attacker stone);
  space   where B lies among the dragon's eye spaces at the top of the
          kill search (the driver's owl_eyes): in none, in one the life
          estimate does not value (fewer than two goal stones touch it),
          at the attack point of a valued one, or elsewhere in a valued
          one -- then with the space's size, its marginal points, its
          value and its attack point.

    missingkinds.py --gtp build/tools/harness/gtp/mokan-gtp \\
        --data ../shared/data/problems REPORT.txt...
"""
import argparse
import collections
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'harness', 'gtp'))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'knowledge', 'owlmine'))
from gtp_client import Engine  # noqa: E402
from problem_set import (Problems, report_cases, ring, sgf_rc,  # noqa: E402
                         vertex_rc, write_sgf)


def neighbours(p):
    r, c = p
    return [n for n in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1))
            if 0 <= n[0] < 19 and 0 <= n[1] < 19]


def string_of(board, start):
    """The stones of the string at start and its liberties."""
    colour, stones, libs, todo = board[start], {start}, set(), [start]
    while todo:
        for n in neighbours(todo.pop()):
            if n not in board:
                libs.add(n)
            elif board[n] == colour and n not in stones:
                stones.add(n)
                todo.append(n)
    return stones, libs


def kind_of(board, move, dragon):
    """What the attacker's move at `move` does (see the docstring)."""
    attacker = 'W' if dragon == 'B' else 'B'
    after = dict(board)
    after[move] = attacker
    for n in neighbours(move):      # the captures, as the board takes them
        if after.get(n) == dragon and not string_of(after, n)[1]:
            for s in string_of(after, n)[0]:
                del after[s]
    near = neighbours(move)
    if any(board.get(n) == dragon for n in near) \
            and len(string_of(after, move)[1]) == 1:
        return "throw-in"
    libs = [len(string_of(after, n)[1]) for n in near if after.get(n) == dragon]
    if 1 in libs:
        return "atari"
    if 2 in libs:
        return "shortage"
    if not any(board.get(n) == attacker for n in near):
        return "placement"
    if min(move[0], move[1], 18 - move[0], 18 - move[1]) == 0:
        return "edge hane"
    return "contact"


def space_of(answer, book):
    """The class of B among the eye spaces of an owl_eyes answer."""
    spaces, at = {}, "-"
    for line in answer.split("\n"):
        p = line.split()
        if p and p[0] == "at":
            at = p[2]
        elif p:
            spaces[p[0]] = p[1:]
    if at not in spaces:
        return "in no eye space", ""
    size, marginal, goal, _, value, _, attack = spaces[at]
    detail = "size %s marginal %s value %s attack %s" % (size, marginal, value, attack)
    if int(goal) <= 1:
        return "in a space the estimate does not value", detail
    if attack == book:
        return "at the attack point of a valued space", detail
    return "elsewhere in a valued space", detail


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--gtp", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--level", default="10")
    ap.add_argument("--tmp", default="/tmp/missingkinds.sgf")
    ap.add_argument("report", nargs="+")
    args = ap.parse_args()
    problems = Problems(args.data)
    g = Engine(args.gtp)
    g.cmd("level " + args.level)
    table = collections.Counter()
    sizes = collections.Counter()
    for where, target, book, problem, _ in report_cases(args.report, problems):
        black, white = list(problem.get("AB", [])), list(problem.get("AW", []))
        board = {sgf_rc(s): 'B' for s in black}
        board.update({sgf_rc(s): 'W' for s in white})
        dragon = board[vertex_rc(target)]
        wall = ring(problem)
        (white if dragon == 'B' else black).extend(wall)
        for s in wall:
            board[sgf_rc(s)] = 'W' if dragon == 'B' else 'B'
        write_sgf(black, white, args.tmp)
        g.cmd("clear_board")
        g.cmd("loadsgf " + args.tmp)
        kind = kind_of(board, vertex_rc(book), dragon)
        space, detail = space_of(g.cmd("owl_eyes %s %s" % (target, book)), book)
        table[(kind, space)] += 1
        if detail:
            sizes[int(detail.split()[1])] += 1
        print("%s book %s: %s, %s %s" % (where, book, kind, space, detail))
    print("\n# book moves by kind and eye space (problems)")
    for (kind, space), n in sorted(table.items(), key=lambda kv: -kv[1]):
        print("%4d  %-10s %s" % (n, kind, space))
    print("\n# size of the eye space holding the book move (problems)")
    for size, n in sorted(sizes.items()):
        print("%4d  %d points" % (n, size))


if __name__ == "__main__":
    main()
