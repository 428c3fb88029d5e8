#!/usr/bin/env python3
"""The eye spaces the owl looks up on published problems, as an
eyecheck-gtp log for `eyegen --lookups` and `eyecheck`.

Reads the problem bench's --list output (training collections only: the
held-out ones are refused), sets each problem up in eyecheck-gtp with the
attacker's wall made explicit (as `problems_bench --walled` and
bench/problems/lifecauses.py do) and asks the owl the problem's question
at the given level: owl_defend for a life problem, owl_attack for a kill.
Every eye-space lookup of that reading goes to the log.

    problem_lookups.py --gtp build/tools/knowledge/eyegen/eyecheck-gtp \\
        --data ../shared/data/problems --log lookups.log [--every N [--offset K]] LIST.txt...
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'harness', 'gtp'))
sys.path.insert(0, os.path.join(HERE, '..', 'owlmine'))
from gtp_client import Engine  # noqa: E402
from problem_set import Problems, bench_lines, ring, sgf_point, write_sgf  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--gtp", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--log", required=True)
    ap.add_argument("--level", default="10")
    ap.add_argument("--every", type=int, default=1,
                    help="take every N-th problem of the list")
    ap.add_argument("--offset", type=int, default=0,
                    help="starting with the (K+1)-th")
    ap.add_argument("--tmp", default="/tmp/problem_lookups.sgf")
    ap.add_argument("list", nargs="+")
    args = ap.parse_args()
    os.environ["EYECHECK_LOG"] = os.path.abspath(args.log)
    g = Engine(args.gtp)
    g.cmd("level " + args.level)
    problems = Problems(args.data)
    seen = asked = 0
    asked_of = lambda w: len(w) >= 10 and w[1] in ("kill", "live") and w[3] == "book"  # noqa: E731
    for w in bench_lines(args.list, asked_of):
        seen += 1
        if (seen - 1) % args.every != args.offset:
            continue
        problem = problems.case(w[0])
        target = w[2]
        black, white = list(problem.get("AB", [])), list(problem.get("AW", []))
        wall = ring(problem)
        if sgf_point(target) in black:
            white += wall
        else:
            black += wall
        write_sgf(black, white, args.tmp)
        g.cmd("clear_board")
        g.cmd("loadsgf " + args.tmp)
        try:
            g.cmd(("owl_defend " if w[1] == "live" else "owl_attack ") + target)
        except RuntimeError as error:
            print("%s: %s" % (w[0], error), file=sys.stderr)
        asked += 1
    print("%d problems asked, lookups in %s" % (asked, args.log))


if __name__ == "__main__":
    main()
