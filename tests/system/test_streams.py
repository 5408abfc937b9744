"""A controller watches rendered views and the wearer's hands, and the player reacts to its own slow frames."""

import contextlib
import io
import random
import struct
import threading
import time
import unittest

import grpc
import lumo_pb2 as lumo
import lumo_pb2_grpc
import velmo_pb2
from Kivra import Core_pb2 as core
from PIL import Image, ImageChops

from harness import LAN_ADDRESS, TIMEOUT, Player, wait_until
from harness.vision_server import VisionServer

EMPTY = core.Empty()
BRALT = {"ServiceManager.RunBralt": True}
GREEN, BLUE, YELLOW = (0, 200, 0), (0, 0, 200), (220, 220, 0)


def floats(*values):
    return struct.pack(f"<{len(values)}f", *values)


# For pictures of 640 x 480. It stands at (-3, 1, 0.5) and looks along x.
CAMERA = velmo_pb2.VelmoCameraInfo(Id="side",
                                   Intrisic=floats(400, 0, 320, 0, 0, 400, 240, 0, 0, 0, 1, 0, 0, 0, 0, 1),
                                   Extrensic=floats(0, 0, 1, -0.5, 0, -1, 0, 1, 1, 0, 0, 3, 0, 0, 0, 1))


def camera_frame(picture):
    file = io.BytesIO()
    picture.save(file, "JPEG", quality=80)
    return velmo_pb2.VelmoCameraFeedResponse(Jpg=file.getvalue())


def decode(response):
    return Image.open(io.BytesIO(response.Jpg))


def mask(picture, *ranges):
    """White where red, green and blue are each within their range."""
    red, green, blue = (band.point(lambda value: 255 * (low <= value <= high))
                        for band, (low, high) in zip(picture.split(), ranges))
    return ImageChops.darker(ImageChops.darker(red, green), blue)


def share_of(color, picture):
    alike = mask(picture, *((value - 30, value + 30) for value in color))
    return alike.histogram()[255] / (picture.width * picture.height)


@contextlib.contextmanager
def repeating(action):
    """Calls `action` over and over for the length of a `with` block."""
    done = threading.Event()

    def repeat():
        while not done.is_set():
            action()

    thread = threading.Thread(target=repeat)
    thread.start()
    try:
        yield
    finally:
        done.set()
        thread.join()


class StreamCase(unittest.TestCase):
    def start(self, *flags, settings=None):
        self.player = self.enterContext(Player(*flags, settings=settings))
        self.channel = self.enterContext(self.player.connect())
        self.stage = lumo_pb2_grpc.StageServiceStub(self.channel)

    def find(self, name):
        return self.stage.FindSceneNode(lumo.NameRequest(Name=name)).Id

    def field(self, node, component, name, **value):
        found = self.stage.GetComponent(lumo.ComponentRequest(SceneNodeId=self.find(node), ComponentType=component))
        return lumo.ComponentFieldMessage(ComponentId=found.Id, FieldName=name, **value)


class RenderTest(StreamCase):
    def setUp(self):
        self.start(settings=BRALT)
        self.velmo = self.enterContext(VisionServer())
        self.velmo.cameras = [CAMERA]
        self.feed = self.velmo.camera_feeds[CAMERA.Id]
        self.player.wait_for_log("CameraFeedClient is connecting")

    def watch(self, camera=CAMERA.Id, port=None, channel=None):
        request = lumo.RenderingRequest(CameraId=camera, IpAddress=LAN_ADDRESS, Port=port or self.velmo.port, Width=32,
                                        Height=32, FrameRate=1, JpgQuality=100)
        return lumo_pb2_grpc.RenderServiceStub(channel or self.channel).StartRendering(request, timeout=4 * TIMEOUT)

    def filming(self, picture):
        frame = camera_frame(picture)
        return repeating(lambda: (self.feed.send(frame), time.sleep(1 / 30)))

    def test_a_cube_is_drawn_over_the_cameras_picture_where_the_calibration_puts_it(self):
        cube = lumo.InstantiateRequest(ParentId=-1, Position=dict(y=1.3), Rotation=dict(w=1),
                                       Scale=dict(x=0.4, y=0.4, z=0.4), color=dict(r=1, b=1, a=1))
        self.stage.CreatePrimitive(lumo.CreatePrimitiveRequest(pritmiveType="Cube", Instance=cube))
        quarters = {(0, 0, 320, 240): YELLOW, (320, 0, 640, 240): BLUE, (0, 240, 640, 480): GREEN}
        room = Image.new("RGB", (640, 480))
        for area, color in quarters.items():
            room.paste(color, area)

        with self.filming(room):
            view = decode(next(self.watch()))
        # That first picture of a headless player made its graphics context and shaders, which is no stall.
        self.assertEqual(self.player.matches("OnTrackingLost"), [])
        self.assertEqual(view.size, room.size)
        for area, color in quarters.items():
            self.assertGreater(share_of(color, view.crop(area)), 0.7)
        # Seen from the camera, the cube is 0.3 to 0.7 m to the right, 0.1 to 0.5 m up, and 2.8 to 3.2 m away.
        expected = (320 + 400 * 0.3 / 3.2, 240 - 400 * 0.5 / 2.8, 320 + 400 * 0.7 / 2.8, 240 - 400 * 0.1 / 3.2)
        for edge, wanted in zip(mask(view, (60, 255), (0, 45), (60, 255)).getbbox(), expected):
            self.assertAlmostEqual(edge, wanted, delta=4)

    def test_streams_that_open_together_share_one_renderer_which_ends_with_the_last(self):
        with self.filming(Image.new("RGB", (64, 48))):
            first, second = self.watch(), self.watch()
            self.player.wait_for_log(r"\. Stream Counter: 2")
            self.assertEqual(decode(next(first)).size, (64, 48))
            first.cancel()
            self.player.wait_for_log("Exit Stream Counter: 1")
            for _ in range(10):
                next(second)
            self.assertEqual(len(self.player.matches("RenderService initializing rendering for camera: side@")), 1)
            second.cancel()
            wait_until(lambda: self.find("CameraRenderer: side") == -1, "the renderer to go")
            wait_until(lambda: self.feed.open_calls == 0, "the camera to be let go")
            next(self.watch())

    def test_a_stream_without_pictures_ends_by_itself(self):
        self.velmo.cameras.append(velmo_pb2.VelmoCameraInfo(Id="uncalibrated"))
        streams = [self.watch(), self.watch("unlisted"), self.watch("uncalibrated"), self.watch(port=9)]
        wait_until(lambda: self.feed.open_calls, "the camera's feed")
        self.feed.send(velmo_pb2.VelmoCameraFeedResponse(Jpg=b"not a picture"))
        self.assertEqual([list(stream) for stream in streams], [[]] * 4)
        for line in ("Could not find camera: unlisted@", "Could not find camera: uncalibrated@",
                     f"Could not find camera feed client for {LAN_ADDRESS}:9$", "Fail count exceed: 10!"):
            self.player.wait_for_log(line)

    def test_the_scene_goes_on_while_the_vision_server_keeps_its_calibration_waiting(self):
        asked, released = threading.Event(), threading.Event()
        self.addCleanup(released.set)

        def hanging_list():
            asked.set()
            released.wait()
            yield CAMERA

        self.velmo.cameras = hanging_list()
        stream = self.watch()
        self.assertTrue(asked.wait(TIMEOUT))
        stream.cancel()
        wait_until(lambda: self.find("CameraRenderer: side") == -1, "the renderer to go")
        self.player.wait_for_log("stopped successfully")
        self.assertEqual(self.player.matches("Could not find camera"), [])

    def test_a_caller_that_stops_reading_misses_pictures_and_then_gets_the_newest(self):
        # Without the probe the caller's own buffers stay small, so that the pictures back up into the player.
        port = self.player.wait_for_log(r"starting services on port: (\d+)")[1]
        options = [("grpc.enable_http_proxy", 0), ("grpc.http2.bdp_probe", 0)]
        stream = self.watch(channel=self.enterContext(grpc.insecure_channel(f"{LAN_ADDRESS}:{port}", options)))
        wait_until(lambda: self.feed.open_calls, "the camera's feed")
        rendered_width = self.field("CameraRenderer: side", "CameraRenderer", "Width")

        widths = range(500, 540)
        for width in widths:
            self.feed.send(camera_frame(Image.frombytes("RGB", (width, 400), random.randbytes(width * 400 * 3))))
            wait_until(lambda: self.stage.GetComponentField(rendered_width).Value == struct.pack("<i", width),
                       "the picture to be rendered")

        received = 1
        while decode(next(stream)).width != widths[-1]:
            received += 1
        self.assertLess(received, len(widths) / 2)


class HandsTest(StreamCase):
    def hands(self):
        return lumo_pb2_grpc.HandSkeletonServiceStub(self.channel).StartStreaming(EMPTY, timeout=TIMEOUT)

    def test_a_desktop_has_no_hands(self):
        self.start()
        self.assertEqual(next(self.hands()), lumo.TwoHandsInfoResponse(LeftHandInfo={}, RightHandInfo={}))

    def test_the_headsets_hands_rest_until_a_script_drives_them(self):
        self.start("--device", "headset")
        stream = self.hands()
        resting = next(stream)
        for hand in (resting.LeftHandInfo, resting.RightHandInfo):
            self.assertTrue(hand.IsTracked)
            self.assertEqual((len(hand.Positions), len(hand.Rotations), hand.Confidence), (23 * 12, 23 * 16, floats(1) * 23))

        self.stage.SetTransform(
            lumo.SetTransformRequest(SceneNodeId=self.find("RightHandPuppet"), Type="position", Value=floats(1, 2, 3)))
        self.stage.SetComponentField(self.field("RightHandPuppet", "HandPuppet", "IsDriving", Value=struct.pack("<i", 1)))
        driven = next(message for message in stream if message.RightHandInfo.Positions[:12] == floats(1, 2, 3))
        self.assertEqual(driven.LeftHandInfo, resting.LeftHandInfo)

        stream.cancel()
        self.player.wait_for_log("Hand skeleton stream closed on client side.")
        self.player.wait_for_log("HandSkeletonService: StoppingStream")


class WatchdogTest(StreamCase):
    def test_a_held_up_frame_disconnects_and_a_fast_one_reconnects(self):
        # A run of slow frames is counted by the unit tests. Here one slow frame is enough, so that the test does not
        # depend on how soon this process gets the processor back after letting the player go on.
        deadline = 0.2  # Long, so that only the frame that is held up here is slow.
        self.enterContext(Player("--name", "bralt", settings=BRALT))
        self.start(settings={"PlatformInitializer.DeadlineWithoutRender": deadline,
                             "PlatformInitializer.RepeatingFramesWithoutRender": 0})
        self.player.wait_for_log("ServiceContainer registration completed")

        start = len(self.player.log)
        self.player.freeze()
        time.sleep(deadline * 2)
        self.player.thaw()
        self.player.wait_for_log("OnTrackingLost fired", start)
        for line in ("OnTrackingLost fired", "ShutdownAsync successfully completed", "registration completed"):
            start = self.player.log.index(self.player.wait_for_log(line, start).string, start)
        self.stage.FindSceneNode(lumo.NameRequest(Name="Floor"), wait_for_ready=True, timeout=TIMEOUT)
