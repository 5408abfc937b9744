"""The built programs, run as child processes whose output is collected line by line."""

import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
from pathlib import Path

from .network import connect
from .waiting import TIMEOUT, wait_until

_SANITIZER_REPORT = re.compile(r"(ERROR|WARNING|SUMMARY): \w+Sanitizer|:\d+:\d+: runtime error:")


class Program:
    """Runs a command for the length of a `with` block.

    Leaving the block stops the program and fails the test unless it exits with code 0 and without a sanitizer
    report. A test that expects another end calls `wait` or `stop` itself. Whatever fails, the program is gone
    afterwards and its log is printed.
    """

    def __init__(self, *command):
        self.command = [str(word) for word in command]
        self.log = []  # Standard output and standard error together; grows while the program runs.
        self._end_checked = False

    def __enter__(self):
        self.process = subprocess.Popen(self.command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, encoding="utf-8", errors="replace")
        self._reader = threading.Thread(target=self._read_log)
        self._reader.start()
        return self

    def __exit__(self, error_type, error, traceback):
        passed = False
        try:
            if error is None and not self._end_checked:
                self.stop()
            passed = error is None
        finally:
            self.kill()
            if not passed:
                self.print_log()

    def print_log(self):
        lines = [line[:400] for line in (f"---- Log of {' '.join(self.command)}", *self.log[-400:], "----")]
        print("", *lines, sep="\n", file=sys.stderr)

    def matches(self, pattern, start=0):
        """The matches of a regular expression in the log so far, one per line, from line `start` on."""
        return [match for line in self.log[start:] if (match := re.search(pattern, line))]

    def wait_for_log(self, pattern, start=0, timeout=TIMEOUT):
        """Waits for a line that matches and returns the match. For a new line only, note `len(log)` as `start`."""

        def first_match():
            ended = not self._reader.is_alive()  # Asked first, so that the last lines are searched too.
            found = self.matches(pattern, start)
            if ended and not found:
                raise AssertionError(f"The program ended without logging {pattern!r}")
            return found and found[0]

        return wait_until(first_match, f"a log line matching {pattern!r}", timeout)

    def wait(self, exit_code=0, timeout=TIMEOUT):
        """Waits for the program to end by itself, with that code and without a sanitizer report."""
        self._end_checked = True
        wait_until(lambda: self.process.poll() is not None, "the program to end", timeout)
        self._reader.join()
        if reports := self.matches(_SANITIZER_REPORT):
            raise AssertionError(f"Sanitizer report: {reports[0].string}")
        if self.process.returncode != exit_code:
            raise AssertionError(f"Exit code {self.process.returncode}, expected {exit_code}")

    def stop(self, signal_number=signal.SIGTERM, timeout=TIMEOUT):
        """Asks for an orderly shutdown and checks it as `wait` does."""
        self.process.send_signal(signal_number)
        self.wait(timeout=timeout)

    def kill(self):
        """Ends the program as a power cut would."""
        self._end_checked = True
        self.process.kill()
        self.process.wait()
        self._reader.join()

    def freeze(self):
        """Stops the program where it is. Its connections stay open."""
        self.process.send_signal(signal.SIGSTOP)

    def thaw(self):
        self.process.send_signal(signal.SIGCONT)

    def _read_log(self):
        with self.process.stdout as output:
            for line in output:
                self.log.append(line.rstrip("\n"))


class Peer(Program):
    """One of the programs that CMakeLists.txt builds with kivra_system_peer."""

    def __init__(self, name, *arguments):
        super().__init__(Path(os.environ["KIVRA_PEERS"], name), *arguments)


class Player(Program):
    """The player, headless, with a `data_dir` of its own that lasts until the `with` block ends.

    `settings` maps "Class.Member" to a value and becomes --set flags. Unless they say otherwise no frame counts as
    slow, or a busy machine would disconnect the player in the middle of a test. `host` is one of hosts.py to run on.
    """

    def __init__(self, *flags, host=None, settings=None):
        self._folder = tempfile.TemporaryDirectory(prefix="kivra-")
        self.data_dir = Path(self._folder.name)
        prefix = host.prefix if host else []
        super().__init__(*prefix, os.environ["KIVRA_PLAYER"], "--headless", "--data-dir", self.data_dir)
        for member, value in ({"PlatformInitializer.DeadlineWithoutRender": 3600} | (settings or {})).items():
            self.command += ["--set", f"{member}={str(value).lower() if isinstance(value, bool) else value}"]
        self.command += map(str, flags)

    def connect(self):
        """A channel to the player's services, once it serves them."""
        endpoint = self.wait_for_log(r"is starting services on ([\d.]+:\d+)")[1]
        self.wait_for_log("ServiceContainer services started")
        return connect(endpoint)

    def __exit__(self, *error):
        with self._folder:
            super().__exit__(*error)
