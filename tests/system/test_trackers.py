"""The player shows other headsets and detected objects, and streams its persons to a web server."""

import math
import socket
import struct
import tempfile
import unittest
from pathlib import Path

import grpc
import lumo_pb2 as lumo
import lumo_pb2_grpc
import registrationService_pb2_grpc
import velmo_pb2
from Kivra import Core_pb2 as core

from harness import LAN_ADDRESS, TIMEOUT, Player, connect, wait_until
from harness.vision_server import VisionServer

HALF = math.sqrt(0.5)
HEADSET = {"ServiceManager.Platform": "HtcVive"}
BRALT = {"ServiceManager.RunBralt": True}


def registered_id(name):
    with connect(f"{LAN_ADDRESS}:1501") as channel:
        registry = registrationService_pb2_grpc.RegistrationServiceStub(channel)
        changes = registry.ListenToComponents(core.Empty(), timeout=TIMEOUT, wait_for_ready=True)
        return next(entry.Id for change in changes for entry in change.Components if entry.Name == name)


class Device:
    def __init__(self, player):
        self.player = player
        channel = player.connect()
        self.stage = lumo_pb2_grpc.StageServiceStub(channel)
        self.anchors = lumo_pb2_grpc.AnchorServiceStub(channel)

    def find(self, name):
        return self.stage.FindSceneNode(lumo.NameRequest(Name=name)).Id

    def component(self, class_name):
        return self.stage.GetComponent(lumo.ComponentRequest(SceneNodeId=self.find(class_name),
                                                             ComponentType=class_name)).Id

    def set_field(self, class_name, field, value):
        self.stage.SetComponentField(
            lumo.ComponentFieldMessage(ComponentId=self.component(class_name), FieldName=field, Value=value))

    def place_anchor(self, position, rotation):
        self.anchors.CreateAnchor(
            lumo.CreateAnchorRequest(AnchorId="room", Position=dict(zip("xyz", position)), Rotation=rotation))

    def move_head(self, position):
        camera = self.stage.GetMainCamera(core.Empty()).Id
        for kind, value in (("position", position), ("eulerAngles", (0, 0, 0))):
            self.stage.SetTransform(
                lumo.SetTransformRequest(SceneNodeId=camera, Type=kind, Value=struct.pack("<3f", *value)))

    def wait_until_shown(self, name, position):
        def is_there():
            if (node := self.find(name)) == -1:
                return False
            value = self.stage.GetTransform(lumo.GetTransformRequest(SceneNodeId=node, Type="position")).Value
            return len(value) == 12 and math.dist(struct.unpack("<3f", value), position) < 1e-3

        wait_until(is_there, f"{name} to be at {position}")


class TrackersTest(unittest.TestCase):
    def join(self, name, settings):
        return Device(self.enterContext(Player("--name", name, settings=settings)))

    def test_one_player_shows_and_logs_the_head_of_another_in_the_frame_of_the_anchor(self):
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()), "logs")
        folder.mkdir()
        # The wearer has its anchor before there is a registry through which it could be found.
        wearer = self.join("../wearer", HEADSET)
        wearer.place_anchor((1, 0, 0), dict(y=HALF, w=HALF))
        wearer.move_head((3, 1.5, 0))
        watcher = self.join("watcher", {**BRALT, "XRHeadsetTracker.ExportToFile": True,
                                        "XRHeadsetTracker.FilePath": folder})
        head = "XR: " + registered_id("../wearer")
        watcher.wait_until_shown(head, (0, 1.5, 2))

        watcher.place_anchor((10, 0, 0), dict(w=1))
        wearer.move_head((2, 1.7, -1))
        watcher.wait_until_shown(head, (11, 1.7, 1))

        with self.assertRaises(grpc.RpcError):
            watcher.set_field("XRHeadsetTracker", "FilePath", b"/tmp")

        watcher.stage.SetActive(lumo.ActiveMessage(Id=watcher.find("XRHeadsetTracker"), IsActive=False))
        watcher.player.wait_for_log("Tracker for ../wearer stopped.")
        wearer.player.wait_for_log("Failed in Stream Transform. Error: The caller has gone.")
        wait_until(lambda: watcher.find(head) == -1, "the head to go")

        watcher.player.stop()
        (log,) = folder.iterdir()
        self.assertRegex(log.name, r"^\.\._wearer_\d{4}-\d\d_\d\d-\d\d-\d\d\.txt$")
        _seconds, *pose = map(float, log.read_text().splitlines()[-1].split(","))
        self.assertLess(math.dist(pose, (1, 1.7, 1, 0, 270, 0)), 1e-2, pose)

    def test_a_headset_without_an_anchor_ends_its_tracker_with_a_clear_line(self):
        watcher = self.join("watcher", BRALT)
        self.join("bare", HEADSET)
        watcher.player.wait_for_log("Error: bare has no anchor")
        watcher.player.wait_for_log("Tracker for bare stopped.")
        self.assertFalse(watcher.player.matches("Tracker for watcher"))

    def test_both_scenes_show_detections_and_stream_to_the_web_only_when_told_to(self):
        reply = velmo_pb2.ObjectDetectionReply(Markers=[dict(Id="m7", Type="red", Position=dict(y=1), Radius=0.02)])
        for scene in ("headset", "server"):
            with self.subTest(scene), socket.create_server(("127.0.0.1", 13000)) as server, VisionServer() as velmo, \
                    Player("--scene", scene, settings={
                        **BRALT, "SkeletonWebStreamer.InitialValidationToken": 7,
                        "SkeletonConsumer.DestroyInactivePersons": False}) as player:
                device = Device(player)
                wait_until(lambda: velmo.detections.open_calls, "the detection stream")
                velmo.detections.send(reply)
                device.wait_until_shown("m7", (0, 1, 0))

                with self.assertRaises(grpc.RpcError):
                    device.stage.GetComponentField(lumo.ComponentFieldMessage(
                        ComponentId=device.component("SkeletonWebStreamer"), FieldName="InitialValidationToken"))
                self.assertFalse(player.matches("Trying to connect to .localhost"))
                device.set_field("SkeletonConsumer", "StreamToWeb", struct.pack("<i", 1))
                server.settimeout(TIMEOUT)
                with server.accept()[0] as connection, connection.makefile("rb") as stream:
                    self.assertEqual(stream.read(18), struct.pack("<qibib", 7, 1, 0, 1, 0))
