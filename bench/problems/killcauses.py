#!/usr/bin/env python3
"""Why the owl answers "cannot be killed" on groups the book kills.

Reads the problems bench's --list output of a --walled run, takes the kill
problems the owl answered "no move" (training collections only: the
held-out ones are refused), sets each up with the attacker's ring as the
bench does, and follows the book's first move B through the owl's own
readings:

  top      whether B is a valid candidate at owl_attack's first node
           (owl_moves), and the bench's node count for the question;
  nested   owl_does_attack B, read with the trace on: the defender's
           reply R that refuted B (the last one it tried), and how the
           lines below R ended (node limit, depth limit, the life
           estimate's reasons);
  fresh    owl_defend after B, and owl_attack after B and R asked as
           questions of their own, with the kill move K it finds and
           whether the nested reading tried K after R.

Each problem gets the first class that fits (printed at the end):

  missing candidate     owl_does_attack B kills: B is no candidate at the
                        top (or, being one, the top ran out of nodes);
  fresh: no life        owl_defend after B finds no life, the nested
                        reading does;
  fresh kills after R   owl_attack after B and R kills; K is tried there
                        in the nested reading (refuted deeper) or not;
  node limit / depth limit   a line below R hit one (or the fresh
                        question after B and R ran out of nodes);
  alive at once         the life estimate calls the group alive right
                        after B or after R (no attacker move read);
  agreed refutation     the owl's readings agree that R refutes B.

With --solver, problems whose drawing (the stones' box and the empty
line around it, the ring beyond) holds at most --max-empty empty points
are also read by lifesolve after B (defender to move) and after B and R
(attacker to move); "timeout" where it does not finish.

    killcauses.py --gtp build/tools/harness/gtp/mokan-gtp \\
        [--solver build/tools/knowledge/lifesolve/lifesolve] \\
        --data ../shared/data/problems [--every N] [--limit N] WALLED_LIST.txt
"""
import argparse
import collections
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'knowledge', 'owlmine'))
from problem_set import (Problems, ask_driver, bench_lines, owl_found_no_kill,  # noqa: E402
                         ring, sgf_rc, vertex_rc, write_sgf)


def reading_tree(trace):
    """Moves tried below each stack, and the verdicts (stack, reason)."""
    stack, kids, leaves = (), collections.defaultdict(list), []
    for line in trace.splitlines():
        m = re.search(r'Current stack: (.*)', line)
        if m:
            stack = tuple(m.group(1).split())
            kids[stack[:-1]].append(stack[-1])
            continue
        m = re.search(r'Variation -?\d+: (?:ALIVE|DEAD) \((.*)\)', line)
        if m:
            leaves.append((stack, m.group(1)))
    return kids, leaves


def candidates(listing):
    """The valid first-node candidates of an owl_moves answer."""
    out = []
    for x in listing.splitlines():
        w = x.split()
        if w and w[0] == 'pattern' and w[-1] == 'ok':
            out.append(w[2])
        elif w and w[0] == 'vital':
            out.append(w[1])
    return out


class Solver:
    """lifesolve on the problem's box and the empty line around it."""

    def __init__(self, path, workdir, max_empty, timeout):
        self.path, self.dir = path, workdir
        self.max_empty, self.timeout = max_empty, timeout

    def setup(self, problem, target):
        black = [sgf_rc(s) for s in problem.get("AB", [])]
        white = [sgf_rc(s) for s in problem.get("AW", [])]
        t = vertex_rc(target)
        defender, attacker = (black, white) if t in black else (white, black)
        pts = black + white
        self.r0 = max(0, min(r for r, _ in pts) - 1)
        self.r1 = min(18, max(r for r, _ in pts) + 1)
        self.c0 = max(0, min(c for _, c in pts) - 1)
        self.c1 = min(18, max(c for _, c in pts) + 1)
        rows = []
        for r in range(self.r0, self.r1 + 1):
            rows.append(''.join('X' if (r, c) in defender else 'O' if (r, c) in attacker
                                else '.' for c in range(self.c0, self.c1 + 1)))
        self.empty = sum(row.count('.') for row in rows)
        self.file = os.path.join(self.dir, 'problem.txt')
        with open(self.file, 'w') as f:
            f.write("problem k\nsize 19\nat %d %d\ntarget %d %d\norient 0 %d\ndiagram\n%s\n"
                    % (self.r0, self.c0, t[0] - self.r0, t[1] - self.c0,
                       0 if defender is black else 1, "\n".join(rows)))
        return self.empty <= self.max_empty

    def inside(self, v):
        r, c = vertex_rc(v)
        return self.r0 <= r <= self.r1 and self.c0 <= c <= self.c1

    def answer(self, black, white, tomove):
        text = "black %s\nwhite %s\ntomove %s\n" % (
            " ".join(v for v in black if self.inside(v)),
            " ".join(v for v in white if self.inside(v)), tomove)
        try:
            run = subprocess.run([self.path, '--position', self.file, 'k'], input=text,
                                 capture_output=True, text=True, timeout=self.timeout)
        except subprocess.TimeoutExpired:
            return 'timeout'
        out = run.stdout.strip() or ('refused: ' + run.stderr.strip())
        return re.sub(r'\s+\[.*', '', out)


def examine(args, problem, target, book, sgf, solver):
    t = vertex_rc(target)
    black, white = list(problem.get("AB", [])), list(problem.get("AW", []))
    dcolor = "black" if any(sgf_rc(s) == t for s in black) else "white"
    acolor = "white" if dcolor == "black" else "black"
    wall = ring(problem)
    write_sgf(black + (wall if dcolor == "white" else []),
              white + (wall if dcolor == "black" else []), sgf)
    setup = ['loadsgf ' + sgf, 'level ' + args.level]
    a, trace = ask_driver(args.gtp, setup + ['owl_moves %s attack' % target,
                                      'owl_does_attack %s %s' % (book, target),
                                      'owl_nodes'], trace=True)
    top = book in candidates(a[2])
    nested, nested_nodes = a[3], int(a[4] or 0)
    info = {'top': 'cand' if top else 'none', 'nested': nested, 'nodes': nested_nodes}
    if nested.split()[0] != '0':
        return 'missing candidate' + (' (a candidate: the top ran out of nodes)' if top else ''), info
    kids, leaves = reading_tree(trace)
    root = (acolor[0].upper() + ':' + book,)
    replies = kids.get(root, [])
    if not replies:
        why = [r for s, r in leaves if s in ((), root)]
        info['why'] = why[0] if why else '?'
        return 'alive at once after B', info
    reply = replies[-1]
    below = root + (reply,)
    r = reply.split(':')[1]
    info['R'] = r
    reasons = collections.Counter(x for s, x in leaves if s[:len(below)] == below)
    info['leaves'] = ', '.join('%s %d' % kv for kv in reasons.most_common())
    b, _ = ask_driver(args.gtp, setup + ['play %s %s' % (acolor, book), 'owl_defend ' + target])
    if b[-1].split()[0] == '0':
        return 'fresh: no life after B', info
    c, _ = ask_driver(args.gtp, setup + ['play %s %s' % (acolor, book), 'play %s %s' % (dcolor, r),
                                  'owl_attack ' + target, 'owl_nodes'])
    info['fresh'] = c[-2] + ' nodes ' + c[-1]
    cls = None
    if c[-2].split()[0] != '0':
        k = c[-2].split()[1]
        tried = [m.split(':')[1] for m in kids.get(below, [])]
        cls = 'fresh kills after R (K %s in the nested reading)' % (
            'tried' if k in tried else 'not tried')
    elif nested_nodes >= int(args.node_limit) or 'owl node limit reached' in reasons \
            or int(c[-1] or 0) >= int(args.node_limit):
        cls = 'node limit'
    elif 'maximum reading depth reached' in reasons:
        cls = 'depth limit'
    elif not kids.get(below):
        why = [x for s, x in leaves if s == below]
        info['why'] = why[0] if why else 'no attacker move'
        cls = 'alive at once after R'
    else:
        cls = 'agreed refutation'
    if solver and solver.setup(problem, target):
        d, _ = ask_driver(args.gtp, setup + ['play %s %s' % (acolor, book),
                                      'list_stones black', 'list_stones white'])
        info['solver after B'] = solver.answer(d[-2].split(), d[-1].split(), dcolor)
        d, _ = ask_driver(args.gtp, setup + ['play %s %s' % (acolor, book), 'play %s %s' % (dcolor, r),
                                      'list_stones black', 'list_stones white'])
        info['solver after B R'] = solver.answer(d[-2].split(), d[-1].split(), acolor)
        info['empty'] = solver.empty
    return cls, info


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--gtp", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--solver")
    ap.add_argument("--max-empty", type=int, default=22)
    ap.add_argument("--timeout", type=int, default=120)
    ap.add_argument("--level", default="10")
    ap.add_argument("--node-limit", default="1000", help="the level's owl node limit")
    ap.add_argument("--every", type=int, default=1)
    ap.add_argument("--limit", type=int, default=0)
    ap.add_argument("--tmp", default="/tmp/killcauses")
    ap.add_argument("list", nargs="+")
    args = ap.parse_args()
    os.makedirs(args.tmp, exist_ok=True)
    sgf = os.path.join(args.tmp, 'k.sgf')
    problems = Problems(args.data)
    solver = Solver(args.solver, args.tmp, args.max_empty, args.timeout) if args.solver else None
    counts = collections.Counter()
    seen = done = 0
    for w in bench_lines(args.list, owl_found_no_kill):
        seen += 1
        if (seen - 1) % args.every:
            continue
        target, book = w[2], w[4].split(",")[0]
        cls, info = examine(args, problems.case(w[0]), target, book, sgf, solver)
        counts[cls] += 1
        print("%s target %s book %s | %s | %s" % (
            w[0], target, book, cls, ' | '.join('%s %s' % kv for kv in info.items())))
        sys.stdout.flush()
        done += 1
        if args.limit and done >= args.limit:
            break
    print("\n# %d kill problems answered 'no move' read" % done)
    for cls, n in counts.most_common():
        print("%4d  %s" % (n, cls))


if __name__ == "__main__":
    main()
