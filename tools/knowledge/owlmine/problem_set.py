"""The published problems of the data folder as the problem bench's
--list names them ("<collection>:<number>"), for the tools that read that
list (owlmine, bench/problems/lifecauses.py, killcauses.py,
threatcauses.py, enclosedkills.py, symcauses.py,
eyegen/problem_lookups.py), and one
session of the test driver for them.  The held-out collections are
refused."""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "harness", "gtp"))
from gtp_client import run_session  # noqa: E402

HELD_OUT = ("fujisawa-shuuko", "ishida-akira", "yamada-kimio-basic",
            "lee-changho-tesuji-5-4-life-and-death")


def refuse_held_out(coll, what="list"):
    """Stops the tool when the collection is one of the held-out ones."""
    if any(h in coll for h in HELD_OUT):
        sys.exit("held-out collection in the %s: %s" % (what, coll))


class Problems:
    """The problems of a data folder, each collection read once."""

    def __init__(self, data):
        self.data = data
        self.files = {}

    def case(self, where):
        """The problem a --list line names as "<collection>:<number>"."""
        return self.get(*where.rsplit(":", 1))

    def get(self, coll, number):
        if coll not in self.files:
            with open(os.path.join(self.data, coll + ".jsonl")) as f:
                self.files[coll] = f.read().split("\n")
        return json.loads(self.files[coll][int(number) - 1])


def report_cases(paths, problems, what="report", keep=lambda line: True):
    """The cases listed in earlier reports of the problem tools, lines
    "<collection>:<number> target T book B ..." that keep(line) accepts, as
    (where, target, book, problem, line); other lines are skipped, held-out
    collections refused."""
    for path in paths:
        for line in open(path):
            w = line.split()
            if len(w) < 5 or w[1] != "target" or w[3] != "book" or not keep(line):
                continue
            coll, number = w[0].rsplit(":", 1)
            refuse_held_out(coll, what)
            yield w[0], w[2], w[4], problems.get(coll, number), line


def bench_lines(paths, keep, what="list"):
    """The lines of problems_bench --list reports, split into words, that
    keep(words) accepts; held-out collections refused."""
    for path in paths:
        for line in open(path):
            w = line.split()
            if keep(w):
                refuse_held_out(w[0].rsplit(":", 1)[0], what)
                yield w


def owl_found_no_kill(w):
    """A --list line of a kill problem the owl answered 0 ("no move")."""
    return (len(w) >= 10 and w[1] == "kill" and w[3] == "book"
            and w[5] == "owl" and w[6] == "0")


def ask_driver(driver, commands, trace=False):
    """One session of the test driver: its answers (without '='), and the
    reading trace when asked for."""
    answers, stderr = run_session(driver, commands, trace)
    return [a[1:].strip() for a in answers], stderr


def ask_words(engine, command, refused=None):
    """The words of an open driver session's answer to one command, or
    `refused` when the driver refuses it."""
    answer = engine.cmd_or(command, None)
    return refused if answer is None else answer.split()


def owl_with_nodes(engine, command):
    """The words of an owl question's answer ("?" when refused) and the
    owl nodes it took."""
    answer = engine.cmd_or(command).split()
    nodes = int((engine.cmd_or("owl_nodes").split() or ["0"])[0])
    return answer, nodes


LETTERS = "ABCDEFGHJKLMNOPQRST"


def sgf_point(vertex):
    """The SGF point of a 19x19 driver vertex such as "C17"."""
    return chr(97 + LETTERS.index(vertex[0])) + chr(97 + 19 - int(vertex[1:]))


def sgf_rc(point):
    """The (row, column) of an SGF point such as "cq", row 0 at the top."""
    return ord(point[1]) - 97, ord(point[0]) - 97


def vertex_rc(vertex):
    """The (row, column) of a 19x19 driver vertex such as "C17"."""
    return 19 - int(vertex[1:]), LETTERS.index(vertex[0].upper())


def rc_vertex(r, c):
    """The 19x19 driver vertex of a (row, column), row 0 at the top."""
    return LETTERS[c] + str(19 - r)


def ring(problem):
    """The attacker's wall of the walled framing: the SGF points two and
    three lines out from the box around the problem's stones."""
    pts = [sgf_rc(s) for s in problem.get("AB", []) + problem.get("AW", [])]
    r0, r1 = min(r for r, _ in pts), max(r for r, _ in pts)
    c0, c1 = min(c for _, c in pts), max(c for _, c in pts)
    return [chr(97 + c) + chr(97 + r) for r in range(19) for c in range(19)
            if max(r0 - r, r - r1, c0 - c, c - c1, 0) in (2, 3)]


def write_sgf(black, white, path):
    """Writes a 19x19 position of the given SGF points to path."""
    with open(path, "w") as f:
        f.write("(;GM[1]FF[4]SZ[19]%s%s)\n" % (
            "AB" + "".join("[%s]" % s for s in black) if black else "",
            "AW" + "".join("[%s]" % s for s in white) if white else ""))
