#!/usr/bin/env python3
"""pick.py's filters on a small fixture (pick.db):
- CC1 is its own mirror image (left-right), so the matcher would count it
  twice at its move: --distinct leaves it out;
- CC2 is CC1 with one more stone and its other lower corner empty (CC1
  matches its example at its move):
  with CC1 left out for its mirror image it is no longer a variant
  of a taken entry and stays;
- CC4 is CC3 with an `x` point: CC3's diagram matches CC4's example at its
  move, so --distinct keeps only the first (CC3), and a CC3 named in
  --leave-out still keeps CC4 out;
- EC1 is below --min-shape 2, EC2 below --min-played 5000;
- CC5 is CC1 declared `symmetry 4`, found once: --distinct keeps it;
- CC6 is its own mirror image only with an X stone on its `x` point; its
  example has the point empty, yet --distinct leaves it out."""
import os
import subprocess
import sys
import tempfile

script = sys.argv[1]
here = os.path.dirname(os.path.abspath(__file__))
cases = [
    ([], ['CC1', 'CC2', 'CC3', 'CC4', 'EC1', 'EC2', 'CC5', 'CC6'], []),
    (['--families', 'CC'], ['CC1', 'CC2', 'CC3', 'CC4', 'CC5', 'CC6'], []),
    (['--min-played', '5000', '--min-shape', '2'], ['CC1', 'CC2', 'CC3', 'CC4', 'CC5', 'CC6'],
     []),
    (['--distinct'], ['CC2', 'CC3', 'EC1', 'EC2', 'CC5'], []),
    (['--distinct', '--leave-out', 'CC3'], ['CC2', 'EC1', 'EC2', 'CC5'], ['CC3']),
    (['--distinct', '--min-played', '5000', '--min-shape', '2', '--leave-out', 'CC2'],
     ['CC3', 'CC5'], ['CC2']),
]
with tempfile.TemporaryDirectory() as work:
    out_db = os.path.join(work, 'out.db')
    for extra, want, want_left in cases:
        args = extra if '--families' in extra else ['--families', 'CC,EC'] + extra
        subprocess.run([sys.executable, script, os.path.join(here, 'pick.db'), out_db] + args,
                       capture_output=True, text=True, check=True)
        text = open(out_db).read()
        names = [line.split()[1] for line in text.splitlines() if line.startswith('pattern ')]
        assert names == want, (extra, names)
        note = [line for line in text.splitlines() if line.startswith('# Entered here')][0]
        left = note.split('left out: ')[1].split(' (README)')[0].split() if 'left out' in note else []
        assert left == want_left, (extra, note)
        assert text.startswith('database pat\n# header line\n'), text[:40]
print('pick: %d cases as expected' % len(cases))
