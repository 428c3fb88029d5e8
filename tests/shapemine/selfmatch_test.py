#!/usr/bin/env python3
"""selfmatch.py on a small fixture (selfmatch.db), one entry a case: which
entries the matcher can find twice with their move on one point, and the
symmetry count that finds an exactly symmetric diagram once.  Then the
mined tables the build compiles, which must hold no such entry."""
import os
import subprocess
import sys

script, tables = sys.argv[1], sys.argv[2:]
here = os.path.dirname(os.path.abspath(__file__))
fixture = os.path.join(here, 'selfmatch.db')


def run(*args):
    p = subprocess.run([sys.executable, script] + list(args), capture_output=True, text=True)
    found = {}
    for line in p.stdout.splitlines():
        name, rest = line.split(' ', 1)
        found[name] = rest
    return p.returncode, found


# name -> (the pairs of symmetries printed, the exact count printed), or None: not found
want = {
    'CD1001': ('0+5 1+6 2+7 3+4', 'none'),      # x opposite X: the images differ
    'CD1002': None,                              # declared 4
    'CD1003': ('0+5 1+6 2+7 3+4', '4'),
    'CD1004': ('0+2 1+3 4+6 5+7', '5'),
    'CD1005': None,                              # declared 5
    'CD1006': ('0+2 0+5 0+7 1+3 1+4 1+6 2+5 2+7 3+4 3+6 4+6 5+7', '2'),
    'EC1001': ('0+7 1+4 2+5 3+6', 'none'),      # along the edge
    'EC1002': None,                              # at a corner only
    'EC1003': None,                              # opposite edges
    'CC6': None,                                 # hand-written
}
rc, found = run(fixture)
assert rc == 1, rc
for name, expect in want.items():
    if expect is None:
        assert name not in found, (name, found.get(name))
    else:
        pairs, exact = expect
        assert found[name].startswith('symmetry '), found[name]
        assert found[name].split(': ', 1)[1] == '%s; found once with symmetry %s' % (pairs, exact), \
            (name, found[name])
rc, found = run(fixture, '--corners', '--all')
assert found['EC1002'].endswith('at a corner only') and 'CC6' in found, found
assert 'EC1003' not in found, found['EC1003']

rc, found = run(*tables)
assert rc == 0 and not found, found
print('selfmatch: %d fixture cases as expected; %d tables without an entry found twice'
      % (len(want), len(tables)))
