#!/usr/bin/env python3
"""stratbits.py on a small fixture (stratbits_effects.txt, stratbits.db;
the base lines' shares are 50 % on both sides):
- CB1 defends in 36 of 40 plays: backed as a defence; its 10 attacking
  plays are too few;
- CB2 attacks in 34 of 40: backed as an attack; it defends in 22 of 40
  (55 %), whose interval reaches below the base: not backed;
- CB3 attacks in 15 of 30 and keeps the bit it has, listed as not backed;
- CB4 defends and attacks in 34 of 38 (lower bounds 75.9 %): backed on
  both sides, on neither with --one-side;
- --margin 26 raises the bar to 76 %: CB1 (lower bound 76.9 %) stays
  backed, CB2 (70.9 %) and CB4 do not;
- --leave-out CB2 takes CB2 off the list;
- --apply adds the words to the class line (CB1) or a new class line (CB2,
  which has none) and the evidence before the example, and changes
  nothing else."""
import difflib
import os
import shutil
import subprocess
import sys
import tempfile

script = sys.argv[1]
here = os.path.dirname(os.path.abspath(__file__))
effects = os.path.join(here, 'stratbits_effects.txt')
db = os.path.join(here, 'stratbits.db')


def run(extra, path=db):
    p = subprocess.run([sys.executable, script, effects, path] + extra,
                       capture_output=True, text=True, check=True)
    return p.stdout


def listed(out, side, what):
    for line in out.splitlines():
        if line.startswith('#   %s' % what) and current[0] == side:
            return line.split(':', 1)[1].split()
        if line.startswith('# defence backed'):
            current[0] = 'defence'
        if line.startswith('# attack backed'):
            current[0] = 'attack'
    return None


failures = []
current = ['']
cases = [
    ([], 'defence', 'without the bit', ['CB1', 'CB4']),
    ([], 'attack', 'without the bit', ['CB2', 'CB4']),
    ([], 'attack', 'with the bit, not backed', ['CB3']),
    (['--one-side'], 'defence', 'without the bit', ['CB1']),
    (['--one-side'], 'attack', 'without the bit', ['CB2']),
    (['--margin', '26'], 'defence', 'without the bit', ['CB1']),
    (['--margin', '26'], 'attack', 'without the bit', []),
    (['--leave-out', 'CB2'], 'attack', 'without the bit', ['CB4']),
    (['--min-plays', '41'], 'defence', 'without the bit', []),
]
for extra, side, what, want in cases:
    current[0] = ''
    got = listed(run(extra), side, what)
    got = sorted(got) if got is not None else got
    if got != want:
        failures.append('%s %s %s: %s, want %s' % (extra, side, what, got, want))

with tempfile.TemporaryDirectory() as work:
    path = os.path.join(work, 'pat.db')
    shutil.copy(db, path)
    run(['--apply'], path)
    text = open(path).read()
    before = open(db).read()
    want_lines = ['class OWN_NOT_DEAD EXPAND_TERRITORY STRATEGIC_DEFENSE',
                  'pattern CB2\nclass STRATEGIC_ATTACK\nanchor A',
                  'class STRATEGIC_ATTACK\nanchor A\ndiagram\nX.*']
    for w in want_lines:
        if w not in text:
            failures.append('--apply: %r missing' % w)
    added = [l[1:] for l in difflib.ndiff(before.splitlines(), text.splitlines())
             if l.startswith('+ ')]
    removed = [l[2:] for l in difflib.ndiff(before.splitlines(), text.splitlines())
               if l.startswith('- ')]
    notes = ' '.join(l[2:] for l in added if l.startswith(' # '))
    if notes.count('Strategic') != 2 or 'in 36 (90 %' not in notes \
            or '2010-02 game 1 move 40' not in notes or 'in 34 (85 %' not in notes:
        failures.append('--apply notes: %s' % notes)
    if removed != ['class OWN_NOT_DEAD EXPAND_TERRITORY'] or any(
            not l.startswith(' # ') and not l.startswith(' class ') for l in added):
        failures.append('--apply changed more than the bits and notes: %s %s'
                        % (removed, added))

for f in failures:
    print('FAIL', f)
sys.exit(1 if failures else 0)
