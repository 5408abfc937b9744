"""Waiting on conditions, so that no test has to guess how long something takes."""

import time

# Seconds. Only a failing test ever waits this long, so it is sized for a busy machine under sanitizers.
TIMEOUT = 30


def wait_until(condition, what, timeout=TIMEOUT):
    """Polls `condition` and returns its first true result; fails the test, naming `what`, if none comes."""
    deadline = time.monotonic() + timeout
    while not (result := condition()):
        if time.monotonic() > deadline:
            raise AssertionError(f"Waited {timeout} s for {what}")
        time.sleep(0.01)
    return result
