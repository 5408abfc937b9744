"""The built-in clip in the built player, watched and steered by a controller."""

import math
import struct
import unittest

import lumo_pb2 as lumo
import lumo_pb2_grpc

from harness import Player, wait_until

MOVERS = ("Skeleton Id: clip-left/Hips", "Skeleton Id: clip-right/Hips", "Drone: drone")


class PlaybackTest(unittest.TestCase):
    def start(self, *flags):
        settings = {"ServiceManager.RunBralt": True, "PlaybackManager.AutoStart": True,
                    # Nobody is lost to a stall of the machine.
                    "SkeletonConsumer.HidePersonMaxSeconds": 60, "SkeletonConsumer.DestroyInactivePersons": False,
                    "ObjectTransformConsumer.UseSkeletonConsumerParameters": True}
        self.player = self.enterContext(Player(*flags, settings=settings))
        self.stage = lumo_pb2_grpc.StageServiceStub(self.player.connect())
        wait_until(lambda: -1 not in map(self.find, MOVERS), "two persons and a drone")

    def find(self, name):
        return self.stage.FindSceneNode(lumo.NameRequest(Name=name)).Id

    def position(self, name):
        request = lumo.GetTransformRequest(SceneNodeId=self.find(name), Type="position")
        return struct.unpack("<3f", self.stage.GetTransform(request).Value)

    def set(self, field, layout, value):
        request = lumo.ComponentRequest(SceneNodeId=self.find("PlaybackManager"), ComponentType="PlaybackManager")
        self.stage.SetComponentField(lumo.ComponentFieldMessage(
            ComponentId=self.stage.GetComponent(request).Id, FieldName=field, Value=struct.pack(layout, value)))

    def test_everybody_moves_in_both_scenes(self):
        for scene in ("headset", "server"):
            with self.subTest(scene):
                self.start("--scene", scene)
                self.set("speed", "<d", 4)
                for name in MOVERS:
                    first = self.position(name)
                    wait_until(lambda: math.dist(self.position(name), first) > 0.5, f"{name} to move")
                self.assertEqual(self.player.matches(r"\[(Error|Exception)\]"), [])
                self.player.stop()

    def test_a_paused_clip_shows_whatever_moment_is_sought(self):
        self.start()
        self.set("__is_paused", "<i", True)
        for time, x in ((13, -0.25), (1, -0.95)):
            self.set("__time", "<d", time)
            wait_until(lambda: abs(self.position(MOVERS[0])[0] - x) < 0.05, f"the left person to stand at x = {x}")


if __name__ == "__main__":
    unittest.main()
