#!/usr/bin/env python3
"""Does the owl read a move the same way nested and fresh?

For problems of the problems bench's --list output (training collections
only: the held-out ones are passed over) it sets the position up in the GTP
driver, asks the problem's question (owl_attack of a kill, owl_defend of
a life problem) and takes the owl's answer and the book's first move.  For
each of those moves M it compares

  nested: owl_does_attack M T (kill) or owl_does_defend M T (life)
  fresh:  M played on the board, then 5 minus owl_defend T (kill) or
          5 minus owl_attack T (life); a move that captures T gives 5

Every owl command of the driver starts from empty caches, so the two
readings share nothing.  Prints one line per pair that differs and the
totals (pairs, agreeing, nested above fresh, nested below fresh).

    agreement.py --gtp build/tools/harness/gtp/mokan-gtp \\
        --data ../shared/data/problems [--every N] [--limit N] LIST.txt
"""
import argparse, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                '..', '..', 'tools', 'harness', 'gtp'))
from gtp_client import Engine  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                '..', '..', 'tools', 'knowledge', 'owlmine'))
from problem_set import HELD_OUT, Problems, ask_words, sgf_point, write_sgf  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--gtp", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--level", default="10")
    ap.add_argument("--every", type=int, default=1)
    ap.add_argument("--limit", type=int, default=0)
    ap.add_argument("--tmp", default="/tmp/agreement.sgf")
    ap.add_argument("list", nargs="+")
    args = ap.parse_args()
    g = Engine(args.gtp)
    g.cmd_or("level " + args.level)
    problems = Problems(args.data)
    seen = done = pairs = agree = above = below = 0
    for line in (l for f in args.list for l in open(f)):
        w = line.split()
        if len(w) < 8 or w[1] not in ("kill", "live") or w[3] != "book":
            continue
        coll, number = w[0].rsplit(":", 1)
        if any(h in coll for h in HELD_OUT):
            continue
        seen += 1
        if (seen - 1) % args.every:
            continue
        problem = problems.get(coll, number)
        kill, target, book = w[1] == "kill", w[2], w[4].split(",")[0]
        black, white = list(problem.get("AB", [])), list(problem.get("AW", []))
        color = "black" if sgf_point(target) in black else "white"
        mover = color if not kill else ("white" if color == "black" else "black")
        write_sgf(black, white, args.tmp)

        def load():
            g.cmd_or("clear_board")
            g.cmd_or("loadsgf " + args.tmp)

        load()
        answer = ask_words(g, ("owl_attack " if kill else "owl_defend ") + target)
        moves = []
        if answer and answer[0] != '0' and len(answer) > 1 and answer[1] != "PASS":
            moves.append(answer[1])
        if book not in moves:
            moves.append(book)
        for m in moves:
            load()
            if ask_words(g, "play %s %s" % (mover, m)) is None:
                continue
            stones = ask_words(g, "list_stones " + color) or []
            if target not in stones:
                fresh = 5
            else:
                reply = ask_words(g, ("owl_defend " if kill else "owl_attack ") + target)
                if reply is None:
                    continue
                fresh = 5 - int(reply[0])
            load()
            nested = ask_words(g, ("owl_does_attack %s %s" if kill
                             else "owl_does_defend %s %s") % (m, target))
            if nested is None:
                continue
            nested = int(nested[0])
            pairs += 1
            if nested == fresh:
                agree += 1
                continue
            if nested > fresh:
                above += 1
            else:
                below += 1
            print("%s %s target %s move %s nested %d fresh %d"
                  % (w[0], w[1], target, m, nested, fresh))
            sys.stdout.flush()
        done += 1
        if args.limit and done >= args.limit:
            break
    print("\n# %d problems, %d pairs: %d agree, %d nested above fresh, %d below"
          % (done, pairs, agree, above, below))


if __name__ == "__main__":
    main()
