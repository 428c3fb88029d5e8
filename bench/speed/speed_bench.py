#!/usr/bin/env python3
"""Instructions per generated move, counted by valgrind's callgrind inside
mokan_genmove only, over the committed positions of bench/speed/positions.

  speed_bench.py run  GTP [--levels 5,10] [--jobs 4] [--only TEXT]
                          [--update] [--memory] [--fp]
  speed_bench.py game GTP GAME.sgf --from N --moves K [--level 5]
  speed_bench.py phases GTP POSITION.sgf [--level 5]
  speed_bench.py cut  GAME.sgf MOVES OUT.sgf

run   every position at every level in a fresh process: prints the
      instructions per position, then median, p90 and worst per board size
      and level with the handheld estimate, and checks every answer against
      expected_moves.txt (--update rewrites that list instead).  --memory
      also runs each 19x19 position at level 10 without valgrind and prints
      the peak resident memory; --fp counts the floating-point instructions
      executed inside genmove (from callgrind's per-instruction counts and
      the binary's disassembly).
game  one process: loads GAME.sgf up to move N, then the engine plays both
      sides for K moves; prints the instructions of each move, so the
      persistent caches carry over as in a real game.
phases one generation of one position, split into the phases of the move
      (worms, cut and connection patterns, owl statuses, valuation, ...):
      the instructions between the phase marks of a binary built with
      -DMOKAN_PHASE_MARKS=ON (a phase met twice is listed twice).
cut   writes the first MOVES moves of a game record as a position file.

GTP is the mokan-gtp binary (build/tools/.../mokan-gtp).  A position file
that cannot be loaded is reported with its name and skipped.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
POSITIONS = os.path.join(HERE, "positions")
EXPECTED = os.path.join(HERE, "expected_moves.txt")
HANDHELD = (120e6, 160e6)  # instructions per second at 200 MHz, low and high
GENMOVE = "mokan_genmove*"
GENMOVE_FULL = "mokan_genmove(int*, int*, int)"  # --dump-after takes no pattern


def sgf_size_and_to_move(text):
    m = re.search(r"SZ\[(\d+)\]", text)
    size = int(m.group(1)) if m else 19
    moves = re.findall(r";\s*([BW])\[", text)
    pl = re.search(r"PL\[([BW])\]", text)
    if moves:
        to_move = "w" if moves[-1] == "B" else "b"
    elif pl:
        to_move = pl.group(1).lower()
    else:
        to_move = "b"
    return size, to_move, len(moves)


def gtp_session(gtp, commands, valgrind_args=None, timeout=3600):
    """Runs commands through one process; returns (answers, error)."""
    argv = [gtp]
    if valgrind_args is not None:
        argv = ["valgrind", "--tool=callgrind", "--collect-atstart=no",
                "--toggle-collect=" + GENMOVE] + valgrind_args + argv
    text = "".join(c + "\n" for c in commands) + "quit\n"
    p = subprocess.run(argv, input=text, capture_output=True, text=True,
                       timeout=timeout)
    answers = []
    for block in p.stdout.split("\n\n"):
        block = block.strip()
        if block:
            answers.append(block)
    for c, a in zip(commands, answers):
        if not a.startswith("="):
            return answers, "%s: %s" % (c, a)
    if len(answers) < len(commands):
        return answers, "engine stopped: " + p.stderr.strip()[-300:]
    return answers, None


def callgrind_total(path):
    with open(path) as f:
        for line in f:
            if line.startswith("totals:") or line.startswith("summary:"):
                return int(line.split()[1])
    return 0


def one_position(gtp, name, path, level, fp, moves_only=False):
    try:
        text = open(path).read()
    except OSError as e:
        return {"name": name, "level": level, "size": 0, "error": "loadsgf: " + str(e)}
    size, to_move, _ = sgf_size_and_to_move(text)
    if moves_only:
        answers, err = gtp_session(
            gtp, ["loadsgf " + path, "level %d" % level, "genmove " + to_move])
        if err:
            return {"name": name, "level": level, "size": size, "error": err}
        return {"name": name, "level": level, "size": size,
                "move": answers[2][1:].strip().upper(), "ir": 0}
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "cg.out")
        args = ["--callgrind-out-file=" + out]
        if fp:
            args += ["--dump-instr=yes", "--dump-line=no"]
        answers, err = gtp_session(
            gtp, ["loadsgf " + path, "level %d" % level, "genmove " + to_move],
            args)
        if err:
            return {"name": name, "level": level, "size": size, "error": err}
        r = {"name": name, "level": level, "size": size,
             "move": answers[2][1:].strip().upper(),
             "ir": callgrind_total(out)}
        if fp:
            r["fp"], r["fp_functions"] = fp_count(out, gtp)
        return r


# Floating-point work: the handheld has no FPU, so every one of these is a
# call into a software routine there.  Moves between registers and memory
# are not counted (they are plain loads and stores without an FPU).
FP_OP = re.compile(r"^(v?(add|sub|mul|div|sqrt|min|max|cmp[a-z]*|round)(ss|sd|ps|pd)"
                   r"|v?u?comis[sd]|v?cvt\w+|f(add|sub|mul|div|com|ucom|ild|ist|ld|st|sqrt|abs|chs)\w*)$")
_disasm_cache = {}


def disassembly(binary):
    if binary not in _disasm_cache:
        ops, syms = {}, {}
        p = subprocess.run(["objdump", "-d", "-C", "--no-show-raw-insn", binary],
                           capture_output=True, text=True)
        for line in p.stdout.splitlines():
            m = re.match(r"^\s*([0-9a-f]+):\s+(\S+)", line)
            if m:
                ops[int(m.group(1), 16)] = m.group(2)
                continue
            m = re.match(r"^([0-9a-f]+) <(.*)>:$", line)
            if m:
                syms[m.group(2)] = int(m.group(1), 16)
        _disasm_cache[binary] = (ops, syms)
    return _disasm_cache[binary]


def fp_count(cg_path, binary):
    """Floating-point instructions executed in the main binary."""
    ops, syms = disassembly(os.path.realpath(binary))
    counts = {}
    entry = {}
    names = {"ob": {}, "fn": {}}
    ob_main = True
    in_genmove = False
    fn = ""
    owner = {}
    last = 0
    skip_next = False

    def name_of(kind, field):
        m = re.match(r"\((\d+)\)(?: (.*))?", field)
        if not m:
            return field
        if m.group(2):
            names[kind][m.group(1)] = m.group(2)
        return names[kind].get(m.group(1), "")

    with open(cg_path) as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            c = line[0]
            if c in "0123456789+-*":
                parts = line.split()
                pos = parts[0]
                if pos.startswith("0x"):
                    addr = int(pos, 16)
                elif pos[0] in "+-":
                    d = int(pos[1:], 16) if pos[1:].startswith("0x") else int(pos[1:])
                    addr = last + d if pos[0] == "+" else last - d
                elif pos == "*":
                    addr = last
                else:
                    addr = int(pos)
                last = addr
                if skip_next:
                    skip_next = False
                    continue
                if ob_main and len(parts) > 1:
                    counts[addr] = counts.get(addr, 0) + int(parts[1])
                    owner[addr] = fn
                    if in_genmove:
                        entry[addr] = True
                continue
            key, _, val = line.partition("=")
            if key == "ob":
                ob_main = os.path.basename(name_of("ob", val)) == os.path.basename(binary)
            elif key == "cob":
                name_of("ob", val)
            elif key == "fn":
                fn = name_of("fn", val)
                in_genmove = fn.startswith("mokan_genmove(")
            elif key == "cfn":
                name_of("fn", val)
            elif key == "calls":
                skip_next = True
    # Valgrind loads a position-independent binary at an offset: find it
    # from mokan_genmove's entry point.
    base = None
    for name, a in syms.items():
        if name.startswith("mokan_genmove("):
            base = min(entry) - a if entry else None
    if base is None:
        return -1, {}
    by_function = {}
    for a, c in counts.items():
        if FP_OP.match(ops.get(a - base, "")):
            f = owner[a].split("(")[0]
            by_function[f] = by_function.get(f, 0) + c
    return sum(by_function.values()), by_function


def peak_memory_kb(gtp, path, level):
    """Peak resident memory of one generation in a fresh process.  GNU time
    measures it: the high-water mark of a child forked straight from this
    (large) script would include the script's own pages."""
    _, to_move, _ = sgf_size_and_to_move(open(path).read())
    with tempfile.NamedTemporaryFile("r") as out:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", out.name, gtp],
                       input="loadsgf %s\nlevel %d\ngenmove %s\nquit\n"
                       % (path, level, to_move),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, text=True)
        return int(out.read().split()[-1])


def read_expected():
    exp = {}
    if os.path.exists(EXPECTED):
        for line in open(EXPECTED):
            w = line.split()
            if len(w) == 3 and not line.startswith("#"):
                exp[(w[0], int(w[1]))] = w[2]
    return exp


def write_expected(results):
    with open(EXPECTED, "w") as f:
        f.write("# position level move: the answers of genmove, checked by\n"
                "# speed_bench.py run; regenerate with speed_bench.py run GTP --update\n")
        for r in sorted(results, key=lambda r: (r["name"], r["level"])):
            if "move" in r:
                f.write("%s %d %s\n" % (r["name"], r["level"], r["move"]))


def g(x):
    return "%.3f G" % (x / 1e9)


def summary(rows, label):
    irs = sorted(r["ir"] for r in rows)
    if not irs:
        return
    med = statistics.median(irs)
    p90 = irs[min(len(irs) - 1, int(round(0.9 * (len(irs) - 1))))]
    worst = irs[-1]
    hs = lambda x: "%.1f-%.1f s" % (x / HANDHELD[1], x / HANDHELD[0])
    print("%-14s n=%-3d median %s (%s)  p90 %s (%s)  worst %s (%s)" % (
        label, len(irs), g(med), hs(med), g(p90), hs(p90), g(worst), hs(worst)))


def cmd_run(a):
    levels = [int(x) for x in a.levels.split(",")]
    files = sorted(f for f in os.listdir(POSITIONS) if f.endswith(".sgf"))
    if a.only:
        files = [f for f in files if f.startswith(a.only)]
    tasks = [(f[:-4], os.path.join(POSITIONS, f), lev) for f in files for lev in levels]
    expected = read_expected()
    results = []
    # The dearest generations (big boards, high levels) start first so
    # that the run does not end waiting for one of them.
    sizes = {}
    for n, p, _ in tasks:
        try:
            sizes[n] = sgf_size_and_to_move(open(p).read())[0]
        except OSError:
            sizes[n] = 0
    order = sorted(range(len(tasks)),
                   key=lambda k: (-sizes[tasks[k][0]], -tasks[k][2], k))
    with ThreadPoolExecutor(max_workers=a.jobs) as ex:
        submitted = {k: ex.submit(one_position, a.gtp, *tasks[k], a.fp, a.moves_only)
                     for k in order}
        for fut in (submitted[k] for k in range(len(tasks))):
            r = fut.result()
            results.append(r)
            if "error" in r:
                what = "cannot load" if r["error"].startswith("loadsgf") else "failed"
                print("%-28s L%-2d %s, skipped: %s" % (r["name"], r["level"], what,
                                                      r["error"].strip()[-200:]))
                continue
            want = expected.get((r["name"], r["level"]))
            mark = "" if want in (None, r["move"]) else "  DIFFERS (expected %s)" % want
            fp = "  fp %d" % r["fp"] if "fp" in r else ""
            print("%-28s L%-2d %14s  %-5s%s%s" % (r["name"], r["level"], r["ir"] or "-",
                                                  r["move"], fp, mark), flush=True)
    ok = [r for r in results if "error" not in r]
    print()
    for size in ([] if a.moves_only else sorted({r["size"] for r in ok})):
        for lev in levels:
            summary([r for r in ok if r["size"] == size and r["level"] == lev],
                    "%dx%d L%d" % (size, size, lev))
    if a.fp:
        for size in sorted({r["size"] for r in ok}):
            for lev in levels:
                fps = sorted(r["fp"] for r in ok if r["size"] == size and r["level"] == lev)
                if fps:
                    print("%dx%d L%d floating-point instructions: median %d worst %d total %d"
                          % (size, size, lev, statistics.median(fps), fps[-1], sum(fps)))
        total = {}
        for r in ok:
            for f, c in r["fp_functions"].items():
                total[f] = total.get(f, 0) + c
        print("floating-point instructions by function, all positions:")
        for f, c in sorted(total.items(), key=lambda x: -x[1])[:15]:
            print("  %12d  %s" % (c, f))
    if a.memory:
        for n, p, lev in tasks:
            if lev == max(levels) and sizes.get(n) == 19:
                print("peak memory %-28s L%d %6.1f MB" % (n, lev, peak_memory_kb(a.gtp, p, lev) / 1024))
    if a.update:
        write_expected(ok + [dict(name=n, level=l, move=m) for (n, l), m in expected.items()
                             if not any(r["name"] == n and r["level"] == l for r in ok)])
        print("wrote", EXPECTED)
        return 0
    differ = [r for r in ok if expected.get((r["name"], r["level"]), r["move"]) != r["move"]]
    missing = [r for r in ok if (r["name"], r["level"]) not in expected]
    print("moves: %d checked, %d differ, %d not in the list" % (len(ok), len(differ), len(missing)))
    return 1 if differ else 0


def cmd_game(a):
    size, _, n = sgf_size_and_to_move(open(a.game).read())
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "cg.out")
        cmds = ["loadsgf %s %d" % (a.game, a.start + 1), "level %d" % a.level]
        _, err = gtp_session(a.gtp, cmds[:1])
        if err:
            print("%s: cannot load, skipped: %s" % (a.game, err))
            return 1
        # loadsgf with a move number stops before that move; the side to move
        # follows from the move count.
        colors = ["b", "w"] if a.start % 2 == 0 else ["w", "b"]
        cmds += ["genmove " + colors[k % 2] for k in range(a.moves)]
        answers, err = gtp_session(a.gtp, cmds, ["--callgrind-out-file=" + out,
                                                 "--dump-after=" + GENMOVE_FULL])
        if err:
            print("error:", err)
            return 1
        dumps = sorted((f for f in os.listdir(tmp) if f.startswith("cg.out.")),
                       key=lambda f: int(f.split(".")[-1]))
        irs = [callgrind_total(os.path.join(tmp, f)) for f in dumps]
    moves = [x[1:].strip() for x in answers[2:]]
    for k, (m, ir) in enumerate(zip(moves, irs)):
        print("move %3d %-5s %14d" % (a.start + 1 + k, m, ir))
    summary([{"ir": x} for x in irs], "%dx%d L%d game" % (size, size, a.level))
    summary([{"ir": x} for x in irs[1:]], "without first")
    return 0


def cmd_phases(a):
    try:
        text = open(a.position).read()
    except OSError as e:
        print("%s: cannot load, skipped: %s" % (a.position, e))
        return 1
    _, to_move, _ = sgf_size_and_to_move(text)
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "cg.out")
        answers, err = gtp_session(
            a.gtp, ["loadsgf " + a.position, "level %d" % a.level, "genmove " + to_move],
            ["--callgrind-out-file=" + out])
        if err:
            print("%s: %s" % (a.position, err))
            return 1
        # One file per mark, numbered in order, and the rest at the end.
        dumps = sorted((f for f in os.listdir(tmp) if f.startswith("cg.out")),
                       key=lambda f: int(f.split(".")[-1]) if f != "cg.out" else 1 << 30)
        phases = []
        for f in dumps:
            with open(os.path.join(tmp, f)) as fh:
                head = fh.read(4096)
            m = re.search(r"^desc: Trigger: Client Request: (.*)$", head, re.M)
            name = m.group(1).strip() if m else "rest of genmove"
            phases.append((name, callgrind_total(os.path.join(tmp, f))))
    if len(phases) < 2:
        print("no phase marks: build with -DMOKAN_PHASE_MARKS=ON")
        return 1
    total = sum(ir for _, ir in phases)
    print("%s level %d: %s, %.1f M instructions" % (
        os.path.basename(a.position), a.level, answers[2][1:].strip(), total / 1e6))
    for name, ir in phases:
        if ir:
            print("  %-42s %9.1f M %6.1f %%" % (name, ir / 1e6, 100.0 * ir / total))
    return 0


def cmd_cut(a):
    text = open(a.game).read()
    nodes = re.findall(r";\s*[BW]\[[a-z]*\]", text)
    root = text[:text.index(nodes[0])] if nodes else text.rstrip().rstrip(")")
    body = "".join(nodes[:a.moves])
    with open(a.out, "w") as f:
        f.write(root.rstrip() + "\n" + body + ")\n")
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="cmd", required=True)
    r = sub.add_parser("run")
    r.add_argument("gtp")
    r.add_argument("--levels", default="5,10")
    r.add_argument("--jobs", type=int, default=4)
    r.add_argument("--only")
    r.add_argument("--update", action="store_true")
    r.add_argument("--memory", action="store_true")
    r.add_argument("--fp", action="store_true")
    r.add_argument("--moves-only", action="store_true")
    gm = sub.add_parser("game")
    gm.add_argument("gtp")
    gm.add_argument("game")
    gm.add_argument("--from", dest="start", type=int, required=True)
    gm.add_argument("--moves", type=int, required=True)
    gm.add_argument("--level", type=int, default=5)
    ph = sub.add_parser("phases")
    ph.add_argument("gtp")
    ph.add_argument("position")
    ph.add_argument("--level", type=int, default=5)
    c = sub.add_parser("cut")
    c.add_argument("game")
    c.add_argument("moves", type=int)
    c.add_argument("out")
    a = ap.parse_args()
    return {"run": cmd_run, "game": cmd_game, "phases": cmd_phases,
            "cut": cmd_cut}[a.cmd](a)


if __name__ == "__main__":
    sys.exit(main())
