"""The demonstration as whole programs: a dedicated server and two headsets, whose hands a script moves."""

import math
import struct
import time
import unittest

import lumo_pb2 as lumo
import lumo_pb2_grpc
import velmo_pb2

from harness import Player, wait_until
from harness.vision_server import VisionServer

STAND = "Stand_Vera (Tavro)"


def failures(player):
    return [match.string for match in player.matches(r"\[(Error|Exception)\]")]


class Member:
    """A player, and what a controller can see and do in its scene."""

    def __init__(self, player):
        self.player = player
        self.stage = lumo_pb2_grpc.StageServiceStub(player.connect())

    def find(self, name):
        return self.stage.FindSceneNode(lumo.NameRequest(Name=name)).Id

    def position(self, name):
        request = lumo.GetTransformRequest(SceneNodeId=self.find(name), Type="position")
        return struct.unpack("<3f", self.stage.GetTransform(request).Value)

    def field(self, node, class_name, name, value=b""):
        component = self.stage.GetComponent(lumo.ComponentRequest(SceneNodeId=self.find(node), ComponentType=class_name))
        return lumo.ComponentFieldMessage(ComponentId=component.Id, FieldName=name, Value=value)

    def read(self, node, class_name, name):
        return self.stage.GetComponentField(self.field(node, class_name, name)).Value

    def is_set(self, node, class_name, name):
        return any(self.read(node, class_name, name))

    def move_hand(self, position):
        self.stage.SetTransform(lumo.SetTransformRequest(SceneNodeId=self.find("RightHandPuppet"), Type="position",
                                                         Value=struct.pack("<3f", *position)))
        self.set_hand("IsDriving", True)
        wait_until(lambda: math.dist(self.position("RightHand"), position) < 1e-4, "the hand to arrive")

    def point_at(self, name):
        """The unturned hand points along z, from a little before its wrist."""
        self.move_hand((0, 0, 0))
        offset, target = self.position("RightHand/PointerPose"), self.position(name)
        self.move_hand([t - o - back for t, o, back in zip(target, offset, (0, 0, 0.2))])

    def pinch_once(self):
        for value in (True, False):
            self.set_hand("IsPinching", value)
            wait_until(lambda: self.is_set("RightHand", "HandGrab", "IsPinching") == value, "the fingers to move")

    def set_hand(self, name, value):
        self.stage.SetComponentField(self.field("RightHandPuppet", "HandPuppet", name, struct.pack("<i", value)))


class DemonstrationTest(unittest.TestCase):
    def start(self, name, *flags):
        return Member(self.enterContext(Player("--name", name, *flags)))

    def test_two_headsets_share_a_stand_and_a_killed_one_leaves(self):
        server = self.start("server", "--scene", "server")
        one, two = (self.start(name, "--device", "headset") for name in ("one", "two"))
        ids = [headset.player.wait_for_log(r"SettingLocalPlayer: Id=(\d+)")[1] for headset in (one, two)]
        one.player.wait_for_log(f"AddingRemotePlayer: Id={ids[1]}")
        two.player.wait_for_log(f"AddingRemotePlayer: Id={ids[0]}")
        self.assertTrue(server.is_set("ServiceManager", "ServiceManager", "IsDedicatedGameServer"))

        home = x, y, z = two.position(STAND)
        one.move_hand((x, y + 0.4, z - 0.15))
        one.player.wait_for_log(r"SelectCharacterLocal: Vera \(Tavro\)")
        one.set_hand("IsPinching", True)
        two.player.wait_for_log("OtherGrabbedCharacter")
        one.move_hand((x, y + 0.4, z - 1.65))
        wait_until(lambda: math.dist(two.position(STAND), (x, y, z - 1.5)) < 0.01, "the stand to follow the hand")
        self.assertEqual(two.player.matches("SelectCharacterLocal"), [])

        dropped = time.monotonic()
        one.set_hand("IsPinching", False)
        wait_until(lambda: math.dist(two.position(STAND), home) < 0.001, "the stand to come home")
        self.assertGreater(time.monotonic() - dropped, 2)

        one.player.kill()
        server.player.wait_for_log(f"RemovingClient: Id={ids[0]}")
        two.player.wait_for_log(f"RemovingRemotePlayer: Id={ids[0]}")
        for member in (two, server):
            member.player.stop()
            self.assertEqual(failures(member.player), [])

    def test_a_pinch_on_the_menu_starts_and_stops_the_calibration_whose_progress_shows(self):
        headset = self.start("one", "--device", "headset", "--set", "ServiceManager.RunBralt=true")
        velmo = self.enterContext(VisionServer())
        wait_until(lambda: velmo.skeletons.open_calls, "the headset to know the vision server")
        headset.point_at("CalibrationToggle/Caption")
        for open_calls in (1, 0, 1):
            headset.pinch_once()
            wait_until(lambda: velmo.calibration.open_calls == open_calls, f"{open_calls} calibration runs")

        for progress, label in ((0.427, b"Device Calbration:42%"), (1, b"Device Calbration:100%")):
            velmo.calibration.send(velmo_pb2.CalibrationStatus(Progress=progress))
            wait_until(lambda: headset.read("ProgressText", "RichText", "Text") == label, repr(label))
            self.assertEqual(headset.is_set("CalibrationToggle", "ActivationButtonPanel", "IsActive"), progress < 1)

    def test_on_a_desktop_the_headset_scene_joins_without_hands_and_without_errors(self):
        self.start("server", "--scene", "server")
        desktop = self.start("desktop")
        desktop.player.wait_for_log("SettingLocalPlayer")
        desktop.player.stop()
        self.assertEqual(failures(desktop.player), [])


if __name__ == "__main__":
    unittest.main()
