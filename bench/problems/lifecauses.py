#!/usr/bin/env python3
"""Why the owl misses the book's move in life problems.

Reads the problems bench's --list output, takes the life problems the owl
got wrong (training collections only: the held-out ones are refused), sets
each position up in the GTP driver twice -- as the bench does, on an open
board, and with the attacker's wall made explicit (a ring two lines wide
around the stones' box, one line out) -- and asks:

  open:   owl_defend TARGET; owl_does_defend BOOK TARGET
  walled: owl_defend TARGET; owl_does_defend X TARGET for the owl's open
          answer X; owl_does_defend BOOK TARGET

Each problem falls in the first of these classes that fits; the totals
follow.  With --fresh it also plays the owl's open answer X and asks a
fresh owl_attack (a kill there is a nested reading weaker than the fresh
one).

    lifecauses.py --gtp build/tools/harness/gtp/mokan-gtp \\
        --data ../shared/data/problems [--every N] [--limit N] [--fresh] LIST.txt
"""
import argparse, collections, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                '..', '..', 'tools', 'harness', 'gtp'))
from gtp_client import Engine  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                '..', '..', 'tools', 'knowledge', 'owlmine'))
from problem_set import Problems, ask_words, bench_lines, ring, sgf_point, write_sgf  # noqa: E402


def load(g, black, white, path):
    write_sgf(black, white, path)
    g.cmd_or("clear_board")
    g.cmd_or("loadsgf " + path)


def classify(open_def, book_open, walled_def, x_walled, book_walled):
    if open_def[0] == '0':
        return "open board: owl finds nothing, book move lives" if book_open != '0' \
            else "open board: owl finds nothing, book move refuted"
    if open_def[1] == 'PASS':
        return "open board: alive without a move"
    if book_open == '0':
        return "open board: owl answers X, book move refuted"
    if walled_def[0] == '0':
        return "walled: owl finds nothing, book move lives" if book_walled != '0' \
            else "walled: owl finds nothing, book move refuted"
    if x_walled == '0':
        return "walled: X refuted, owl answers another move"
    return "walled: X still lives"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--gtp", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--level", default="10")
    ap.add_argument("--every", type=int, default=1)
    ap.add_argument("--limit", type=int, default=0)
    ap.add_argument("--fresh", action="store_true")
    ap.add_argument("--tmp", default="/tmp/lifecauses.sgf")
    ap.add_argument("list", nargs="+")
    args = ap.parse_args()
    g = Engine(args.gtp)
    g.cmd_or("level " + args.level)
    problems, counts, seen, done = Problems(args.data), collections.Counter(), 0, 0
    missed_life = lambda w: (len(w) >= 10 and w[1] == "live" and w[3] == "book"  # noqa: E731
                             and w[8] != "right")
    for w in bench_lines(args.list, missed_life):
        seen += 1
        if (seen - 1) % args.every:
            continue
        problem = problems.case(w[0])
        target, book = w[2], w[4].split(",")[0]
        black, white = list(problem.get("AB", [])), list(problem.get("AW", []))
        color = "black" if sgf_point(target) in black else "white"
        load(g, black, white, args.tmp)
        open_def = ask_words(g, "owl_defend " + target, ['?']) + ['-']
        book_open = ask_words(g, "owl_does_defend %s %s" % (book, target), ['?'])[0]
        x = open_def[1] if open_def[0] != '0' else '-'
        fresh = '-'
        if args.fresh and x not in ('-', 'PASS'):
            g.cmd_or("play %s %s" % (color, x))
            fresh = " ".join(ask_words(g, "owl_attack " + target, ['?']))
            load(g, black, white, args.tmp)
        wall = ring(problem)
        load(g, black + (wall if color == "white" else []),
             white + (wall if color == "black" else []), args.tmp)
        walled_def = ask_words(g, "owl_defend " + target, ['?']) + ['-']
        x_walled = ask_words(g, "owl_does_defend %s %s" % (x, target), ['?'])[0] \
            if x not in ('-', 'PASS') else '-'
        book_walled = ask_words(g, "owl_does_defend %s %s" % (book, target), ['?'])[0]
        cls = classify(open_def, book_open, walled_def, x_walled, book_walled)
        counts[cls] += 1
        if args.fresh and fresh not in ('-', '0'):
            counts["(fresh owl_attack after X kills)"] += 1
        print("%s target %s book %s | open %s, book %s | walled %s, X %s, book %s | fresh %s | %s"
              % (w[0], target, book, " ".join(open_def[:2]), book_open,
                 " ".join(walled_def[:2]), x_walled, book_walled, fresh, cls))
        sys.stdout.flush()
        done += 1
        if args.limit and done >= args.limit:
            break
    print("\n# %d wrong life problems read" % done)
    for cls, n in counts.most_common():
        print("%4d  %s" % (n, cls))


if __name__ == "__main__":
    main()
