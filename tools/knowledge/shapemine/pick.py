#!/usr/bin/env python3
"""Copy some families of a mined table, for entering it batch by batch.

    pick.py MINED.db OUT.db --families CC,EC [--leave-out NAME,NAME ...]

Writes MINED.db's header, a line saying which families were taken and
which entries were left out (with --leave-out), then every entry of the
named families in the mined order.  An entry is everything from its
`pattern` line to the next one.
"""
import sys

from covered import split_blocks


def family_of(name):
    i = len(name)
    while i > 0 and name[i - 1].isdigit():
        i -= 1
    return name[:i]


def pick(path, families, leave_out):
    header, blocks = split_blocks(path)
    header, entries = ''.join(header), [''.join(b) for b in blocks]
    kept, left = [], []
    for e in entries:
        name = e.split()[1]
        if family_of(name) not in families:
            continue
        (left if name in leave_out else kept).append(e)
    note = '# Entered here: the families %s (%d entries)' % (' '.join(families), len(kept))
    if left:
        note += '; left out: %s (README)' % ' '.join(e.split()[1] for e in left)
    header = header.rstrip('\n') + '\n' + note + '.\n\n'
    return header + ''.join(kept), len(kept), len(left)


def main():
    args = sys.argv[1:]
    families, leave_out = [], set()
    pos = []
    i = 0
    while i < len(args):
        if args[i] == '--families' and i + 1 < len(args):
            families = [f for f in args[i + 1].split(',') if f]
            i += 2
        elif args[i] == '--leave-out' and i + 1 < len(args):
            leave_out = {n for n in args[i + 1].split(',') if n}
            i += 2
        else:
            pos.append(args[i])
            i += 1
    if len(pos) != 2 or not families:
        sys.exit('usage: pick.py MINED.db OUT.db --families CC,EC [--leave-out NAME,...]')
    out, n, left = pick(pos[0], families, leave_out)
    open(pos[1], 'w').write(out)
    print('%d entries written, %d left out' % (n, left))


if __name__ == '__main__':
    main()
