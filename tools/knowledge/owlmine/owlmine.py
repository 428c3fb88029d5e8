#!/usr/bin/env python3
"""Missing owl candidates on published problems, and the shapes around them.

Reads the problems bench's --list output (one line per problem), takes the
problems of the training collections where the owl answered "no move" on
a group the book kills (or, with --defend, a life problem it got wrong),
sets each position up in the GTP driver (loadsgf of the stones) and asks:

  owl_moves TARGET attack|defend   the top node's candidates
  owl_does_attack / owl_does_defend BOOK TARGET   the book's first move

A problem is a *missing candidate* when the book's move is no valid
candidate at the top and the owl, with the book's move played, already
reads the kill (or the life).  For each such problem the shape around the
book's move (the dragon's colour X, the other colour O, the move *, the
board edge, points beyond RADIUS left out) is written in its canonical
orientation, and shapes are grouped at two sizes: the 3x3 around the move
with the edge distance up to 2, the 5x5 around it, and the points within
Manhattan distance 2; and by the 3x3 anchored on the goal (the dragon's
stones outside the goal 'x', and the nearest goal stones of the 5x5 ring
where none lies in the 3x3).

With --walled each position is set up as the bench's --walled sets it up:
the attacker's stones fill every point two or three lines beyond the box
of the problem's stones.  Give it the list of a --walled bench run.

    owlmine.py --gtp build/tools/harness/gtp/mokan-gtp --data DATA/problems \
        [--defend] [--walled] LIST.txt > report.txt

The held-out collections are refused.
"""
import argparse, os, subprocess, sys, collections

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                '..', '..', 'harness', 'gtp'))
from gtp_client import Engine  # noqa: E402
from problem_set import (Problems, refuse_held_out, report_cases, ring,  # noqa: E402
                         sgf_point, sgf_rc, vertex_rc, write_sgf)


class Gtp(Engine):
    """The driver, answering (ok, text): a "?" answer is (False, message)."""

    def ask(self, cmd):
        try:
            return True, self.cmd(cmd)
        except RuntimeError as error:
            try:
                self.p.wait(timeout=0.2)
            except subprocess.TimeoutExpired:
                return False, str(error)
            raise


def board_of(problem):
    b = {}
    for s in problem.get("AB", []):
        b[sgf_rc(s)] = 'B'
    for s in problem.get("AW", []):
        b[sgf_rc(s)] = 'W'
    return b


def set_up(g, problem, target, walled, path):
    """Loads the problem's stones, with the attacker's ring around them
    when walled; False when the driver refuses the position."""
    black, white = list(problem.get("AB", [])), list(problem.get("AW", []))
    if walled:
        wall = ring(problem)
        if sgf_point(target) in black:
            white += wall
        else:
            black += wall
    write_sgf(black, white, path)
    g.ask("clear_board")
    ok, _ = g.ask("loadsgf " + path)
    return ok


def transforms():
    out = []
    for swap in (False, True):
        for fr in (False, True):
            for fc in (False, True):
                out.append((swap, fr, fc))
    return out


def shape(board, move, dragon, radius, manhattan, only=None):
    """Canonical text of the shape around move: X dragon colour, O other,
    '#' off board; the smallest text over the 8 symmetries (or the text
    under the one symmetry `only`), and that symmetry."""
    r0, c0 = move
    best = None
    for t in transforms() if only is None else [only]:
        swap, fr, fc = t
        rows = []
        for dr in range(-radius, radius + 1):
            row = ""
            for dc in range(-radius, radius + 1):
                a, b = (dc, dr) if swap else (dr, dc)
                if fr:
                    a = -a
                if fc:
                    b = -b
                if manhattan and abs(a) + abs(b) > radius:
                    row += " "
                    continue
                r, c = r0 + a, c0 + b
                if not (0 <= r < 19 and 0 <= c < 19):
                    row += "#"
                elif (r, c) == move:
                    row += "*"
                elif (r, c) in board:
                    row += "X" if board[(r, c)] == dragon else "O"
                else:
                    row += "."
            rows.append(row)
        text = "/".join(rows)
        if best is None or text < best[0]:
            best = (text, t)
    return best


def anchored(board, move, dragon, goal):
    """The 3x3 around move (dragon stones outside the goal 'x') and, when
    no goal stone lies in it, the goal stones of the 5x5 ring nearest to
    the move; the ring's other points are '?'.  Canonical over the eight
    symmetries, with the edge shown where it falls in the 5x5."""
    r0, c0 = move
    near = [p for p in goal if max(abs(p[0] - r0), abs(p[1] - c0)) <= 1]
    keep = set()
    if not near:
        ring5 = [p for p in goal if max(abs(p[0] - r0), abs(p[1] - c0)) == 2]
        if ring5:
            d = min(abs(p[0] - r0) + abs(p[1] - c0) for p in ring5)
            keep = {p for p in ring5 if abs(p[0] - r0) + abs(p[1] - c0) == d}
    best = None
    for swap, fr, fc in transforms():
        rows = []
        for dr in range(-2, 3):
            row = ""
            for dc in range(-2, 3):
                a, b = (dc, dr) if swap else (dr, dc)
                a, b = (-a if fr else a), (-b if fc else b)
                r, c = r0 + a, c0 + b
                if not (0 <= r < 19 and 0 <= c < 19):
                    row += "#"
                elif max(abs(a), abs(b)) == 2:
                    row += "X" if (r, c) in keep else "?"
                elif (r, c) == move:
                    row += "*"
                elif (r, c) in board:
                    row += "O" if board[(r, c)] != dragon else \
                        ("X" if (r, c) in goal else "x")
                else:
                    row += "."
            rows.append(row)
        text = "/".join(rows)
        if best is None or text < best:
            best = text
    return best


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--gtp", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--level", default="10")
    ap.add_argument("--defend", action="store_true")
    ap.add_argument("--walled", action="store_true",
                    help="set the problems up with the attacker's ring, "
                    "as the bench's --walled does")
    ap.add_argument("--tmp", default="/tmp/owlmine.sgf")
    ap.add_argument("--support", action="store_true",
                    help="LIST is an earlier report of this tool: count, per "
                    "pattern, the cases whose book move it now proposes")
    ap.add_argument("list", nargs="+")
    args = ap.parse_args()
    if args.support:
        return support(args)

    problems = Problems(args.data)
    cases = []
    counts = collections.Counter()
    g = Gtp(args.gtp)
    g.ask("level " + args.level)
    for line in (l for f in args.list for l in open(f)):
        w = line.split()
        if len(w) < 10 or w[1] not in ("kill", "live") or w[3] != "book":
            continue
        where = w[0]
        coll, number = where.rsplit(":", 1)
        refuse_held_out(coll)
        kind, target, book = w[1], w[2], w[4].split(",")
        verdict = w[8]
        if args.defend:
            if kind != "live" or verdict == "right":
                continue
        else:
            if kind != "kill" or verdict != "none":
                continue
        counts["asked"] += 1
        problem = problems.get(coll, number)
        if not set_up(g, problem, target, args.walled, args.tmp):
            counts["load failed"] += 1
            continue
        ok, moves = g.ask("owl_moves %s %s" % (target, "defend" if args.defend else "attack"))
        valid = set()
        named = collections.defaultdict(list)
        for m in moves.split("\n"):
            p = m.split()
            if p and p[0] == "pattern":
                named[p[2]].append(p[1] + ("" if p[4] == "ok" else "-rej"))
                if p[4] == "ok":
                    valid.add(p[2])
            elif p and p[0] == "vital":
                valid.add(p[1])
        board = board_of(problem)
        ok, stones = g.ask("dragon_stones " + target)
        goal = {vertex_rc(v) for v in stones.split()} if ok else set()
        tr, tc = vertex_rc(target)
        dragon = board[(tr, tc)]
        if args.walled:
            for s in ring(problem):
                board[sgf_rc(s)] = 'W' if dragon == 'B' else 'B'

        for b in book:
            if b in valid:
                counts["book move a candidate"] += 1
                continue
            cmd = "owl_does_defend" if args.defend else "owl_does_attack"
            ok, code = g.ask("%s %s %s" % (cmd, b, target))
            code = code.split()[0] if ok and code else "?"
            if code in ("0", "?"):
                counts["no candidate, refuted when played"] += 1
                continue
            counts["no candidate, works when played"] += 1
            mv = vertex_rc(b)
            s3, t3 = shape(board, mv, dragon, 1, False)
            cases.append({
                "where": where, "target": target, "book": b, "code": code,
                "near": ",".join(sorted(set(named.get(b, [])))) or "-",
                "s3": s3 + " e%d" % min(2, mv[0], mv[1], 18 - mv[0], 18 - mv[1]),
                "m2": shape(board, mv, dragon, 2, True)[0],
                "s5": shape(board, mv, dragon, 2, False)[0],
                "g": anchored(board, mv, dragon, goal),
                "owl": " ".join(w[6:8]),
                "w5": shape(board, mv, dragon, 3, False, t3)[0],
            })
            break
    print("# owlmine %s: %s" % ("defend" if args.defend else "attack",
                                 ", ".join("%s %d" % kv for kv in sorted(counts.items()))))
    for key in ("s3", "s5", "m2", "g"):
        groups = collections.defaultdict(list)
        for c in cases:
            groups[c[key]].append(c)
        print("\n## shapes by %s (support, problems)" % key)
        for k, v in sorted(groups.items(), key=lambda kv: -len(kv[1])):
            print("%3d  %s   %s" % (len(v), k, " ".join(c["where"] + ":" + c["book"] for c in v)))
    print("\n## cases")
    for c in cases:
        print("%s target %s book %s code %s owl %s patterns-there %s" % (
            c["where"], c["target"], c["book"], c["code"], c["owl"], c["near"]))
        for row in c["w5"].split("/"):
            print("    " + row)


def support(args):
    """Which patterns now propose (valid) the book move of each case of
    earlier reports; the entries' support."""
    g = Gtp(args.gtp)
    g.ask("level " + args.level)
    problems = Problems(args.data)
    per = collections.defaultdict(list)
    n = 0
    for where, target, book, problem, _ in report_cases(args.list, problems):
        n += 1
        set_up(g, problem, target, args.walled, args.tmp)
        ok, moves = g.ask("owl_moves %s %s" % (target, "defend" if args.defend else "attack"))
        for m in moves.split("\n"):
            p = m.split()
            if p and p[0] == "pattern" and p[2] == book and p[4] == "ok":
                if where not in per[p[1]]:
                    per[p[1]].append(where)
    print("# owlmine support: %d cases" % n)
    for name, where in sorted(per.items()):
        print("%-8s %3d  %s" % (name, len(where), " ".join(where)))


if __name__ == "__main__":
    main()
