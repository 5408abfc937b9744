"""How the player ends, which is what a show's start-up scripts go by."""

import os
import signal
import unittest

from harness import TIMEOUT, Player

# The sanitizers' own checks at exit are not the player's time.
SHUTDOWN_SECONDS = TIMEOUT if os.environ["KIVRA_SANITIZE"] else 3


class ExitCodesTest(unittest.TestCase):
    def test_a_wrong_argument_is_named_in_one_line(self):
        for flags, culprit in [
            (["--bogus"], "--bogus"),
            (["--scene", "attic"], "attic"),
            (["--device", "toaster"], "toaster"),
            (["--seconds", "soon"], "soon"),
            (["--name"], "--name"),
            (["--screenshot", ""], "--screenshot"),
            (["--set", "Shapeless"], "Shapeless"),
            (["--set", "NoSuchClass.Member=1"], "NoSuchClass"),
            (["--set", "ServiceManager.Nope=1"], "Nope"),
            (["--set", "ServiceManager.MaxQueueSize=many"], "many"),
        ]:
            with self.subTest(flags), Player(*flags) as player:
                player.wait(exit_code=2)
                self.assertEqual(len(player.matches(culprit)), 1)
                self.assertEqual(player.matches("is playing"), [])

    def test_every_scene_and_device_quits_when_its_seconds_are_over(self):
        for flags in [[], ["--scene", "server"], ["--device", "headset"]]:
            with self.subTest(flags), Player("--seconds", 0.2, *flags) as player:
                player.wait_for_log("is playing")
                player.wait(exit_code=0)

    def test_a_signal_is_an_orderly_shutdown(self):
        for number in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(number.name), Player() as player:
                player.wait_for_log("is playing")
                player.stop(number, timeout=SHUTDOWN_SECONDS)
