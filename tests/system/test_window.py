"""The player's window on a virtual X server, and its picture without one."""

import os
import struct
import subprocess
import tempfile
import unittest
from pathlib import Path
from unittest import mock

from harness import Player, wait_until
from harness.programs import Program


def windowed_player(*flags):
    player = Player(*flags)
    player.command.remove("--headless")
    return player


def png_size(path):
    return struct.unpack(">II", path.read_bytes()[16:24])


def xdotool(*words):
    return subprocess.run(["xdotool", *words], capture_output=True, text=True).stdout.strip()


class WindowTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory(prefix="kivra-")))
        self.shot = self.folder / "shot.png"
        self.enterContext(mock.patch.dict(os.environ))
        for name in ("DISPLAY", "WAYLAND_DISPLAY"):
            os.environ.pop(name, None)

    def screen_row(self, y):
        """One row of the X server's own pixels, from the XWD file that it draws into."""
        dump = (self.folder / "Xvfb_screen0").read_bytes()
        header = struct.unpack(">25I", dump[:100])
        start = header[0] + 12 * header[19] + y * header[12]
        return dump[start:start + header[12]]

    def test_without_a_display_it_says_so_once_and_still_takes_its_screenshot(self):
        with windowed_player("--seconds", 0.1, "--screenshot", self.shot) as player:
            player.wait()
            self.assertEqual(len(player.matches("no display.*headless")), 1)
        self.assertEqual(png_size(self.shot), (1280, 720))

    def test_headless_it_loads_no_graphics_driver(self):
        with Player() as player:
            player.wait_for_log("is playing")
            self.assertNotIn("_dri.so", Path(f"/proc/{player.process.pid}/maps").read_text())

    def test_a_screenshot_that_cannot_be_written_is_a_failure(self):
        with Player("--seconds", 0.1, "--screenshot", self.folder / "missing" / "shot.png") as player:
            player.wait(exit_code=1)

    def test_the_window_shows_the_scene_follows_the_keys_and_the_mouse_and_resizes(self):
        # Only on an abstract socket, which belongs to this test's private network.
        with Program("Xvfb", "-displayfd", 1, "-nolisten", "unix", "-screen", 0, "1280x720x24",
                     "-fbdir", self.folder) as server:
            os.environ["DISPLAY"] = ":" + server.wait_for_log(r"^(\d+)$")[1]
            with windowed_player("--screenshot", self.shot) as player:
                player.wait_for_log("is playing")
                self.assertEqual(player.matches("no display"), [])
                window = wait_until(lambda: xdotool("search", "--name", "Kivra"), "the window")
                wait_until(lambda: any(self.screen_row(719)[0::4]), "a picture")

                before = self.screen_row(719)
                xdotool("windowfocus", "--sync", window, "keydown", "d")
                wait_until(lambda: self.screen_row(719) != before, "the camera to move")
                xdotool("keyup", "d", "windowmove", window, "0", "0", "windowsize", "--sync", window, "640", "480")
                # A picture under way and the server's own repaint may still be of the old size; the later ones are not.
                for key in "adad":
                    before = self.screen_row(479)
                    xdotool("keydown", key)
                    wait_until(lambda: self.screen_row(479) != before, "a new picture")
                    xdotool("keyup", key)

                # Looking around: the right button held while the mouse moves.
                xdotool("mousemove", "--window", window, "320", "240", "mousedown", "3")
                before = self.screen_row(479)

                def drag():
                    # Motion in the frame in which the button went down does not count, so keep moving.
                    xdotool("mousemove_relative", "--", "20", "15")
                    return self.screen_row(479) != before

                wait_until(drag, "the camera to turn")
                xdotool("mouseup", "3")
        self.assertEqual(png_size(self.shot), (640, 480))


if __name__ == "__main__":
    unittest.main()
