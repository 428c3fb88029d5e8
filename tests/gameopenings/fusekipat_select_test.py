#!/usr/bin/env python3
"""fusekipat_select.py on a small fixture: the hand-written H1 (the small
knight approach to a 4-4 point, a wide corner diagram) repeats F1001 (the
same approach seen through the miner's 5x5 window: no complete match is
possible there), not F1002 (a contact shape beside that stone); F1003 is
a 3x3 shape, too small for the table.  The kept entry is renamed and keeps
only the opening table's class bits."""
import os
import subprocess
import sys
import tempfile

script = sys.argv[1]
here = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'fusekipat_select')
with tempfile.TemporaryDirectory() as work:
    out_db = os.path.join(work, 'out.db')
    res = subprocess.run([sys.executable, script, os.path.join(here, 'mined.db'),
                          os.path.join(here, 'hand.db'), out_db, '--first-number', '601'],
                         capture_output=True, text=True, check=True)
    lines = res.stdout.splitlines()
    assert lines == ['F1001 repeats H1', 'kept 1 of 3: 1 small, 1 repeats'], lines
    text = open(out_db).read()
    assert text.startswith('database fusekipat\n# header line\n'), text[:60]
    assert '# F1001 (H1)' in text, text
    entries = text.split('\npattern ')[1:]
    assert len(entries) == 1, entries
    assert entries[0].startswith('F601\n# Mined as F1002.\n'
                                 'class EXPAND_TERRITORY STRATEGIC_DEFENSE SKIP_IN_SCORING\n'), entries[0]
print('fusekipat_select: 3 entries as expected')
