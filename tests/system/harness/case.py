"""The base of tests that keep their programs running with `enterContext`."""

import unittest

from .programs import Program


class SystemTest(unittest.TestCase):
    """Prints the programs' logs after a failure, which a context entered that way is never told of."""

    def run(self, result=None):
        self._programs = []
        result = result or self.defaultTestResult()
        problems = len(result.failures + result.errors)
        super().run(result)
        if len(result.failures + result.errors) > problems:
            for program in self._programs:
                program.print_log()
        return result

    def enterContext(self, context):
        if isinstance(context, Program):
            self._programs.append(context)
        return super().enterContext(context)
