#!/usr/bin/env python3
"""Why the defence patterns that match at the book's move refuse it.

Reads the output of bench/problems/lifecauses.py and takes the life
problems of its two "owl finds nothing, book move lives" classes (the
missing candidates).  Each position is set up as lifecauses read it (on
the open board, or with the attacker's wall when the class says
"walled"), and the tool prints:

  - the owl patterns matching at the book's move at the top of the
    defence (`owl_moves TARGET defend`), each with ok or rejected;
  - the move's own liberties once played, and whether the attacker then
    captures it (`attack`: the owl's own safety test refuses a move the
    attacker captures outright, unless the pattern is a sacrifice);
  - for each attacker string beside the move: its liberties before, its
    `attack` code before, and once the move is played its `attack` code
    (the defender moving again: a threat) and its `defend` code (the
    attacker saving it).

The totals follow: per refusing pattern, and per kind of move (a capture,
an atari, a threat that the attacker can answer, nothing beside).

    refusals.py --gtp build/tools/harness/gtp/mokan-gtp \\
        --data ../shared/data/problems LIFECAUSES_OUTPUT.txt

The held-out collections are refused.
"""
import argparse, collections, os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'harness', 'gtp'))
from gtp_client import Engine  # noqa: E402
from problem_set import (LETTERS, Problems, report_cases, ring,  # noqa: E402
                         sgf_point, write_sgf)
WANTED = ("owl finds nothing, book move lives",)


def neighbours(vertex):
    c, r = LETTERS.index(vertex[0]), int(vertex[1:])
    return [LETTERS[c + dc] + str(r + dr) for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1))
            if 0 <= c + dc < 19 and 1 <= r + dr <= 19]


def liberties(g, vertex):
    for line in g.cmd("worm_data " + vertex).split("\n"):
        if line.startswith("liberties:"):
            return int(line.split()[1])
    return -1


def code(answer):
    return answer.split()[0] if answer else "?"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--gtp", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--level", default="10")
    ap.add_argument("--tmp", default="/tmp/refusals.sgf")
    ap.add_argument("list", nargs="+")
    args = ap.parse_args()
    g = Engine(args.gtp)
    g.cmd("level " + args.level)
    problems = Problems(args.data)
    by_pattern, by_kind, n = collections.Counter(), collections.Counter(), 0
    wanted = lambda line: any(c in line for c in WANTED)  # noqa: E731
    for where, target, book, problem, line in report_cases(args.list, problems, "list", wanted):
        black, white = list(problem.get("AB", [])), list(problem.get("AW", []))
        color = "black" if sgf_point(target) in black else "white"
        other = "white" if color == "black" else "black"
        if "walled:" in line:
            wall = ring(problem)
            black, white = (black, white + wall) if color == "black" else (black + wall, white)
        write_sgf(black, white, args.tmp)
        g.cmd("clear_board")
        g.cmd("loadsgf " + args.tmp)
        n += 1
        seen = collections.OrderedDict()
        for m in g.cmd("owl_moves %s defend" % target).split("\n"):
            p = m.split()
            if p and p[0] == "pattern" and p[2] == book:
                seen[p[1]] = seen.get(p[1], False) or p[4] == "ok"
        attackers = set(g.cmd("list_stones " + other).split())
        strings, origins = [], set()
        for v in neighbours(book):
            if v not in attackers:
                continue
            origin = [l for l in g.cmd("worm_data " + v).split("\n") if l.startswith("color:")]
            origin = origin[0].split("origin:")[1].split(";")[0].strip() if origin else v
            if origin in origins:
                continue
            origins.add(origin)
            strings.append([v, liberties(g, v), code(g.cmd("attack " + v))])
        g.cmd("play %s %s" % (color, book))
        own_libs = liberties(g, book)
        own_attack = code(g.cmd("attack " + book))
        for s in strings:
            s += [code(g.cmd("attack " + s[0])), code(g.cmd("defend " + s[0]))]
        if any(s[1] == 1 for s in strings):
            kind = "captures a string in atari"
        elif any(s[1] == 2 for s in strings):
            kind = "ataris a string with two liberties"
        elif any(s[2] == "0" and s[3] != "0" for s in strings):
            kind = "threatens a string the attacker can save" \
                if all(s[4] != "0" for s in strings if s[3] != "0") else "captures by a net"
        elif strings:
            kind = "touches a string it does not threaten"
        else:
            kind = "no attacker string beside it"
        by_kind[kind] += 1
        for name, ok in seen.items():
            if not ok:
                by_pattern[name] += 1
        print("%s target %s book %s | %s | move libs %d, captured %s | %s | %s" % (
            where, target, book, kind, own_libs, "yes" if own_attack != "0" else "no",
            "; ".join("%s libs %d attack %s -> threat %s, saved %s" % tuple(s) for s in strings) or "-",
            " ".join(k + ("" if ok else "-rej") for k, ok in seen.items()) or "no pattern"))
        sys.stdout.flush()
    print("\n# %d missing candidates read" % n)
    for kind, k in by_kind.most_common():
        print("%4d  %s" % (k, kind))
    print("\n# patterns refusing the book's move (problems)")
    for name, k in by_pattern.most_common():
        print("%4d  %s" % (k, name))


if __name__ == "__main__":
    main()
