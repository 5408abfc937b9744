"""The controller that the README prints works, as printed, against the built player."""

import re
import subprocess
import sys
from pathlib import Path

import lumo_pb2 as lumo
import lumo_pb2_grpc
from harness import TIMEOUT, Player, SystemTest

README = Path(__file__).resolve().parents[2] / "README.md"


class ReadmeTest(SystemTest):
    def test_the_printed_controller_turns_a_cube(self):
        blocks = re.findall(r"```python\n(.*?)```", README.read_text(encoding="utf-8"), re.DOTALL)
        self.assertEqual(len(blocks), 1, "the README shows one controller")

        player = self.enterContext(Player())
        endpoint = player.wait_for_log(r"is starting services on ([\d.]+:\d+)")[1]
        player.wait_for_log("ServiceContainer services started")
        run = subprocess.run([sys.executable, "-c", blocks[0], endpoint], capture_output=True, text=True,
                             timeout=TIMEOUT)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stdout, "Beacon has turned\n")

        stage = lumo_pb2_grpc.StageServiceStub(player.connect())
        self.assertGreaterEqual(stage.FindSceneNode(lumo.NameRequest(Name="Beacon")).Id, 0)
