#!/usr/bin/env python3
"""covered.py on a small fixture: the hand-written H1 (block beside a
first-line hane, drawn at the bottom edge) covers M1 (the same shape at the
right edge, in a larger diagram), not M2 (the same stones away from the
edge) nor M3 (the colours swapped); --write keeps M2 and M3 and lists M1."""
import os
import subprocess
import sys
import tempfile

script = sys.argv[1]
here = os.path.dirname(os.path.abspath(__file__))
with tempfile.TemporaryDirectory() as work:
    out_db = os.path.join(work, 'out.db')
    res = subprocess.run([sys.executable, script, os.path.join(here, 'mined.db'),
                          os.path.join(here, 'hand.db'), '--write', out_db],
                         capture_output=True, text=True, check=True)
    got = dict(line.split(' ', 1) for line in res.stdout.splitlines())
    want = {'M1': 'covered-by H1', 'M2': 'new', 'M3': 'new'}
    assert got == want, got
    text = open(out_db).read()
    names = [line.split()[1] for line in text.splitlines() if line.startswith('pattern ')]
    assert names == ['M2', 'M3'], names
    assert text.startswith('database endpat\n# header line\n'), text[:60]
    assert '# M1 (H1)' in text, text
print('covered: 3 entries as expected')
