"""A small client for the test driver (or any GTP engine) over pipes.

    from gtp_client import Engine
    engine = Engine("build/tools/harness/gtp/mokan-gtp")
    engine.cmd("boardsize 9")   # the answer without "=", or RuntimeError
    engine.cmd_or("owl_attack A1")  # the answer, or "?" when refused
    answers, trace = run_session(driver, commands, verbose=True)  # one run

Scripts outside tools/harness/gtp put this folder on sys.path first.
"""
import subprocess


def run_session(driver, commands, verbose=False):
    """Runs the driver once on commands: its answers as given ("= ..." or
    "? ..."), and its standard error (the reading trace with verbose)."""
    run = subprocess.run([driver] + (['--verbose', '1'] if verbose else []),
                         input=''.join(c + '\n' for c in commands),
                         capture_output=True, text=True)
    return [b.strip() for b in run.stdout.split('\n\n') if b.strip()], run.stderr


class Engine:
    def __init__(self, command, stderr=subprocess.DEVNULL):
        """command: the program's path, or a list of the program and its arguments;
        stderr: where its standard error goes (a file, say, for its traces)."""
        argv = list(command) if isinstance(command, (list, tuple)) else [command]
        self.p = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=stderr, text=True)

    def cmd(self, line):
        """Sends one command; returns the answer's text, raises on "?" or EOF."""
        self.p.stdin.write(line + '\n')
        self.p.stdin.flush()
        out = []
        while True:
            text = self.p.stdout.readline()
            if text == '':
                raise RuntimeError('engine ended during "%s"' % line)
            if text.strip() == '':
                if out:
                    break
                continue
            out.append(text.rstrip('\n'))
        answer = '\n'.join(out)
        if not answer.startswith('='):
            raise RuntimeError('"%s": %s' % (line, answer))
        return answer[1:].strip()

    def cmd_or(self, line, refused='?'):
        """Like cmd, but a refused command (or an ended engine) answers
        `refused` instead of raising."""
        try:
            return self.cmd(line)
        except RuntimeError:
            return refused
