"""A controller drives the player's anchors and guardians, its game, and its debug drawing."""

import base64
import io
import itertools
import math
import struct
import tempfile
import unittest
from pathlib import Path

import grpc
import lumo_pb2 as lumo
import lumo_pb2_grpc
import lumoEnums_pb2 as enums
from Kivra import Core_pb2 as core
from PIL import Image

from harness import TIMEOUT, Player

EMPTY = core.Empty()
MIB = 1 << 20
NATIVE = "Native Default Boundary"


def xyz(*values):
    return dict(zip("xyz", values))


def rgba(*values):
    return dict(zip("rgba", values))


def pen(color, fill=(0, 0, 0, 0), width=0.004, text=""):
    return dict(Text=text, LineWidth=width, Color=rgba(*color, 1), FillColor=rgba(*fill))


def guardian(name=""):
    return lumo.GuardianRequest(GuardianId=name)


class RoomTest(unittest.TestCase):
    def start(self, *flags, settings=None):
        self.player = self.enterContext(Player(*flags, settings=settings))
        channel = self.enterContext(self.player.connect())
        self.anchors = lumo_pb2_grpc.AnchorServiceStub(channel)
        self.game = lumo_pb2_grpc.GameServiceStub(channel)
        self.draw = lumo_pb2_grpc.DrawServiceStub(channel)

    def create_anchor(self, name, position=(0, 0, 0), visible=False):
        self.anchors.CreateAnchor(
            lumo.CreateAnchorRequest(AnchorId=name, Position=xyz(*position), Rotation=dict(w=1), Visible=visible))

    def create_guardian(self, name, corners, height):
        points = b"".join(struct.pack("<3f", *corner) for corner in corners)
        self.anchors.CreateGuardian(lumo.CreateGuardianRequest(GuardianId=name, Points=points, Height=height))

    def resident_bytes(self):
        return int(Path(f"/proc/{self.player.process.pid}/statm").read_text().split()[1]) * 4096

    def test_an_oversized_upload_is_refused(self):
        self.start()
        with self.assertRaises(grpc.RpcError) as failure:
            self.anchors.UploadAnchor(itertools.repeat(core.AnchorBytes(AnchorId="flood", Bytes=bytes(2 * MIB)), 160))
        self.assertEqual(failure.exception.code(), grpc.StatusCode.RESOURCE_EXHAUSTED)
        self.assertEqual(self.anchors.GetAnchorIds(EMPTY), lumo.AnchorIdsReply())

    def test_anchors_are_created_shown_transferred_and_deleted(self):
        self.start()
        self.assertEqual(self.anchors.GetAnchorIds(EMPTY), lumo.AnchorIdsReply())
        self.create_anchor("door")
        self.anchors.UploadAnchor(core.AnchorBytes(AnchorId="window", Bytes=bytes([i]) * 700_000) for i in range(2))
        self.anchors.TapToPlaceAnchor(core.AnchorRequest(AnchorId="tapped"))

        self.anchors.SetAllAnchorVisibility(core.BoolMessage(Value=True))
        self.anchors.SetAnchorVisibility(lumo.SetAnchorVisiliblityRequest(AnchorId="door", Visible=False))
        self.assertFalse(self.anchors.GetAnchorVisibility(core.AnchorRequest(AnchorId="door")).Value)
        self.assertEqual(self.anchors.GetAnchorIds(EMPTY),
                         lumo.AnchorIdsReply(AnchorIds=["door", "window"], VisibleAnchorIds=["window"]))

        chunks = [chunk.Bytes for chunk in self.anchors.DownloadAnchor(core.AnchorRequest(AnchorId="window"))]
        self.assertEqual([len(chunk) for chunk in chunks], [MIB, 1_400_000 - MIB])
        self.assertTrue(b"".join(chunks) == b"\0" * 700_000 + b"\1" * 700_000)

        download = self.anchors.DownloadAnchor(core.AnchorRequest(AnchorId="door"))
        self.assertEqual(next(download).Bytes[253:257], bytes([253, 254, 0, 1]))
        download.cancel()
        self.player.wait_for_log(r"AnchorServiceAdapter\.DownloadAnchor failed processing received .*client cancels")

        self.anchors.DeleteAnchor(core.AnchorRequest(AnchorId="door"))
        self.assertEqual(self.anchors.GetAnchorIds(EMPTY).AnchorIds, ["window"])
        self.anchors.Clear(EMPTY)
        self.assertEqual(self.anchors.GetAnchorIds(EMPTY), lumo.AnchorIdsReply())

    def test_a_hundred_anchors_cost_under_32_megabytes(self):
        self.start()
        self.anchors.GetAnchorIds(EMPTY)
        before = self.resident_bytes()
        for number in range(100):
            self.create_anchor(str(number))
        self.assertLess(self.resident_bytes() - before, 32_000_000)

    def test_guardians_are_kept_beside_the_play_area(self):
        self.start()
        self.assertEqual(len(self.anchors.GetGuardian(guardian()).Points), 4 * 12)
        for name in ("pit", "stage"):
            self.create_guardian(name, [(0, 0, 0), (1, 0, 0), (1, 0, 1), (0, 0, 1)], 1)
        self.anchors.ShowAllGuardians(EMPTY)
        self.anchors.HideGuardian(guardian("pit"))
        self.anchors.HideAllGuardians(EMPTY)
        self.anchors.DestroyGuardian(guardian("pit"))
        with self.assertRaises(grpc.RpcError) as refusal:
            self.anchors.DestroyGuardian(guardian(NATIVE))
        self.assertEqual(refusal.exception.code(), grpc.StatusCode.CANCELLED)
        self.assertEqual(self.anchors.GetGuardianIds(EMPTY).GuardianIds, [NATIVE, "stage"])
        self.anchors.ClearGuardians(EMPTY)
        self.assertEqual(self.anchors.GetGuardianIds(EMPTY).GuardianIds, [NATIVE])

    def test_a_game_is_set_up_and_played_on_the_dedicated_server(self):
        self.start("--scene", "server", settings={"ServiceManager.LogRequests": True})
        events = self.game.ListenToEvents(EMPTY, timeout=TIMEOUT)
        self.player.wait_for_log(r"GameServiceAdapter\.ListenToEvents received")

        self.assertEqual(self.game.GetPlayerName(EMPTY).Value, "Player#1")
        self.game.SetPlayerName(core.StringMessage(Value="Åsa"))
        self.assertEqual(self.game.GetPlayerName(EMPTY).Value, "Åsa")

        placeables = self.game.Setup(EMPTY).Placeables
        icon = Image.open(io.BytesIO(base64.b64decode(placeables[0].Icon, validate=True)))
        icon.load()
        self.assertEqual((icon.format, icon.mode, icon.size), ("PNG", "RGB", (72, 72)))
        placings = [self.game.SetPlaceable.future(lumo.SetPlaceableRequest(Name=each.Name)) for each in placeables]
        placed = [placing.result().AnchorId for placing in placings]
        self.assertEqual([anchor.split("@")[:2] for anchor in placed], [["Stool", "Server"], ["Table", "Server"]])
        self.assertCountEqual(self.anchors.GetAnchorIds(EMPTY).AnchorIds, placed)
        self.game.CancelSetup(EMPTY)

        for rpc, state in [(self.game.EnterLobby, enums.Lobby), (self.game.Start, enums.Started),
                           (self.game.Stop, enums.Stopped)]:
            rpc(EMPTY)
            self.assertEqual((next(events).State, self.game.GetState(EMPTY).State), (state, state))
        self.player.stop()  # With the listener still there.
        self.assertFalse(self.player.matches("PlayerName received"))

    def test_drawings_and_shown_guardians_are_in_the_picture(self):
        screenshot = Path(self.enterContext(tempfile.TemporaryDirectory()), "room.png")
        self.start("--screenshot", screenshot, settings={"AnchorService.BoundaryToggleTimeout": -1})
        self.draw.Rect(lumo.DrawRectRequest(Settings=pen((1, 1, 1), (1, 1, 1, 1)), Center=xyz(0.5, 0.5), Size=xyz(2, 2)))
        self.draw.Clear(EMPTY)

        self.create_anchor("origin", (0, 0, -0.4), visible=True)
        self.anchors.GetGuardian(guardian())
        self.anchors.ShowGuardian(guardian())
        self.create_guardian("pit", [(0.8, 0, 0), (1.6, 0, 0), (1.6, 0, 1), (0.8, 0, 1), (0.8, 0, 0)], 0.6)
        self.anchors.ShowGuardian(guardian("pit"))

        self.draw.Rect(lumo.DrawRectRequest(
            Settings=pen((1, 1, 1), (0, 0, 1, 1), text="Rectangle"), Center=xyz(0.15, 0.8), Size=xyz(0.2, 0.2)))
        self.draw.Circle(lumo.DrawCircleRequest(
            Settings=pen((0, 0, 0), (1, 1, 0, 1), text="Circle"), Center=xyz(0.85, 0.8), Radius=0.12, Segments=48))
        self.draw.Line2D(lumo.DrawLine2DRequest(Settings=pen((1, 0, 1)), From=xyz(0.3, 0.9), To=xyz(0.7, 0.9)))
        self.draw.Line3D(lumo.DrawLine3DRequest(
            Settings=pen((0, 1, 1), width=0.03), From=xyz(-1, 0.25, 0.5), To=xyz(0, 1.2, 1)))
        self.draw.Cube(lumo.DrawCubeRequest(Settings=pen((1, 0.5, 0)), Center=xyz(-1, 0.25, 0.5), Size=xyz(0.5, 0.5, 0.5)))
        self.draw.Sphere(lumo.DrawSphereRequest(Settings=pen((0.5, 0, 1)), Center=xyz(0, 1.2, 1), Radius=0.5))
        self.anchors.GetGuardianIds(EMPTY)
        self.player.stop()

        with Image.open(screenshot) as picture:
            view = picture.convert("RGB")
        for (x, y), color in {(0.06, 0.88): (0, 0, 255), (0.24, 0.72): (0, 0, 255), (0.85, 0.88): (255, 255, 0),
                              (0.5, 0.9): (255, 0, 255)}.items():
            self.assertEqual(view.getpixel((int(x * view.width), int((1 - y) * view.height))), color, (x, y))
        counts = view.getcolors(view.width * view.height)
        # With some slack, because a wall's veil tints what is near it.
        for what, color in {"play area": (255, 0, 0), "pit": (0, 255, 0), "3D line": (0, 255, 255)}.items():
            self.assertGreater(sum(count for count, seen in counts if math.dist(seen, color) < 60), 500, what)
