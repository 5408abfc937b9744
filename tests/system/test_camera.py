"""A controller streams the player's camera, records on the simulated headset, and fetches the recordings."""

import io
import json
import struct
import subprocess
import time
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import grpc
import lumo_pb2 as lumo
import lumo_pb2_grpc
from Kivra import Core_pb2 as core
from PIL import Image

from harness import TIMEOUT, Player, wait_until

EMPTY = core.Empty()
# A recording stops when Bralt is lost, and a busy machine must not be taken for a stalled headset.
CONNECTED = {"ServiceManager.RunBralt": True, "PlatformInitializer.DeadlineWithoutRender": 1000}


def picture_of(frame):
    return Image.open(io.BytesIO(frame.Jpg)).convert("RGB")


def shows_colour_bars(picture):
    red, green, blue = picture.getpixel((picture.width // 2, picture.height // 8))
    return green > 150 and red < 40 and blue < 40


def probe(path):
    """The codec, size and seconds of a video that decodes without a complaint."""
    result = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-show_streams", "-show_format", "-of", "json",
                             path], capture_output=True, text=True, check=True)
    assert not result.stderr, result.stderr
    facts = json.loads(result.stdout)
    [stream] = facts["streams"]
    return stream["codec_name"], (stream["width"], stream["height"]), float(facts["format"]["duration"])


def joined(chunks):
    return b"".join(chunk.Bytes for chunk in chunks)


class CameraTest(unittest.TestCase):
    def start(self, device="headset", settings=None):
        self.player = self.enterContext(Player("--device", device, settings=CONNECTED | (settings or {})))
        self.camera = lumo_pb2_grpc.CameraServiceStub(self.enterContext(self.player.connect()))
        wait_until(lambda: self.status(self.camera.GetPreviewWidth, EMPTY) == grpc.StatusCode.OK, "the camera service")

    def start_connected(self):
        self.start()
        self.player.wait_for_log("ServiceContainer registration completed")

    def status(self, rpc, request):
        return rpc.future(request, timeout=TIMEOUT).code()

    def stream(self, **request):
        frames = self.camera.StartStreaming(lumo.CameraFeedRequest(JpgQuality=80, FrameRate=30, **request),
                                            timeout=TIMEOUT)
        self.addCleanup(frames.cancel)
        return frames

    def prepare(self, name, seconds=600):
        return self.camera.StartRecording(lumo.StartRecordingRequest(
            FileName=name, CameraId="0", width=640, height=480, FrameRate=30, maxDuration=seconds)).FileName

    def roll(self, delay=0):
        """Returns the moment at which the recording was due to begin, and that at which it was seen to have."""
        start = time.time() + delay
        self.camera.StartMediaRecoder(lumo.StartMediaRecoderRequest(StartTime=start))
        wait_until(lambda: self.camera.GetIsRecording(EMPTY).Value, "the recording to begin")
        return start, time.time()

    def wait_for_fragments(self, path, count):
        wait_until(lambda: Path(path).read_bytes().count(b"moof") >= count, "the file to grow")

    def test_frames_have_the_fitted_size_and_the_camera_stops_with_its_last_caller(self):
        self.start()
        first = self.stream(MaxWidth=640, MaxHeight=640)
        second = self.stream(MaxWidth=640, MaxHeight=640)
        frame = next(first)
        self.assertEqual(picture_of(frame).size, (640, 360))
        self.assertTrue(shows_colour_bars(picture_of(frame)))
        self.assertEqual(struct.unpack("<16f", frame.CameraToWorld)[12:], (0, 0, 0, 1))
        self.assertEqual(struct.unpack("<16f", frame.Projection)[14], -1)
        wait_until(lambda: next(first).Jpg != frame.Jpg, "the picture to move")
        first.cancel()
        self.player.wait_for_log("Camera stream closed on client side.")

        self.camera.SetHologramsEnabled(core.BoolMessage(Value=True))
        scene = next(picture for picture in map(picture_of, second) if not shows_colour_bars(picture))
        self.assertEqual(scene.size, (640, 360))
        self.assertGreater(len(set(scene.getdata())), 50)
        self.assertTrue(self.camera.GetIsStreaming(EMPTY).Value)
        second.cancel()
        wait_until(lambda: not self.camera.GetIsStreaming(EMPTY).Value, "the camera to stop")

        self.assertEqual(picture_of(next(self.stream())).size, (1280, 720))

    def test_record_tail_stop_list_download_delete(self):
        self.start_connected()
        frames = self.stream(MaxWidth=320, MaxHeight=320)
        next(frames)
        path = self.prepare("take.mp4")
        self.assertEqual(Path(path), self.player.data_dir / "DCIM" / "take.mp4")
        self.player.wait_for_log("Camera stream suspended.")

        with ThreadPoolExecutor() as pool:
            chunks = self.camera.StartRecorderStreaming(EMPTY, timeout=TIMEOUT)
            self.addCleanup(chunks.cancel)
            due, seen = self.roll(delay=0.5)
            self.assertGreaterEqual(seen, due - 0.01)
            header = next(chunks).Bytes
            rest = pool.submit(joined, chunks)
            self.wait_for_fragments(path, 6)
            shortest = time.time() - seen
            self.camera.StopRecording(EMPTY)
            longest = time.time() - due
            tail = header + rest.result()
        self.player.wait_for_log("Camera stream resummed.")

        self.assertEqual(list(self.camera.GetAllVideoFiles(EMPTY).FileNames), [path])
        download = joined(self.camera.DownloadVideo(lumo.DownloadVideoRequest(FileName=path, PacketSize=4096)))
        self.assertTrue(tail == download == Path(path).read_bytes())
        codec, size, seconds = probe(path)
        self.assertEqual((codec, size), ("h264", (640, 480)))
        self.assertTrue(shortest - 0.1 <= seconds <= longest + 0.1, (shortest, seconds, longest))

        outside = self.player.data_dir / "outside.mp4"
        outside.write_bytes(b"keep")
        for name in (str(outside), path):
            self.camera.DeleteVideo(core.StringMessage(Value=name))
        self.assertEqual([outside.exists(), Path(path).exists()], [True, False])

    def test_the_longest_duration_ends_a_recording_and_an_unreadable_file_fails_its_download(self):
        self.start_connected()
        path = self.prepare("short", seconds=1.5)
        self.camera.StartMediaRecoder(lumo.StartMediaRecoderRequest())
        is_open = lumo.GetRecorderFieldRequest(FieldName="IsCameraOpen")
        wait_until(lambda: self.camera.GetRecorderField(is_open).Bytes == bytes(4), "the recording to end")
        self.assertAlmostEqual(probe(path)[2], 1.5, delta=0.04)

        broken = Path(path).with_name("broken.mp4")
        broken.symlink_to("/proc/self/mem")
        download = self.camera.DownloadVideo(lumo.DownloadVideoRequest(FileName=str(broken)), timeout=TIMEOUT)
        self.assertRaises(grpc.RpcError, joined, download)
        self.assertEqual(download.code(), grpc.StatusCode.UNKNOWN)
        self.camera.DeleteAllVideos(EMPTY)
        self.assertEqual(list(broken.parent.iterdir()), [])

    def test_a_recording_under_way_is_completed_when_the_player_quits(self):
        self.start_connected()
        path = self.prepare("last")
        _, seen = self.roll()
        self.wait_for_fragments(path, 3)
        shortest = time.time() - seen
        self.player.stop()
        self.assertGreaterEqual(probe(path)[2], shortest - 0.1)
        self.assertEqual(Path(path).read_bytes()[-12:-8], b"mfro")

    def test_values_by_name(self):
        self.start()
        characteristics = {"InfoVersion": b"Simulated camera 1.0", "sensorOpticalBlackRegions": b"",
                           "SensorInfoExposureTimeRange": struct.pack("<2q", 100_000, 5_000_000_000),
                           "StatisticsInfoAvailableHotPixelMapModes": struct.pack("<2i", 0, 1)}
        for name, image in characteristics.items():
            request = lumo.GetCameraCharacteristicsRequest(FieldName=name)
            self.assertEqual(self.camera.GetCameraCharacteristics(request).Bytes, image)

        self.camera.SetRecorderField(lumo.SetRecorderFieldRequest(FieldName="SensorExposureTime", Value=b"\0\0\0\0\1"))
        self.assertEqual(self.camera.GetSensorExposureTime(EMPTY).Value, 1 << 32)
        for bias, compensation in ((2.5, 2), (-1e30, -2**31), (float("nan"), 0)):
            self.camera.SetExposureBias(core.Float32Message(Value=bias))
            field = self.camera.GetRecorderField(lumo.GetRecorderFieldRequest(FieldName="AutoExposureCompensation"))
            self.assertEqual(field.Bytes, struct.pack("<i", compensation))
        for name in ("IsRecording", "IsCameraOpen", "Settings"):
            self.assertEqual(self.status(self.camera.SetRecorderField, lumo.SetRecorderFieldRequest(FieldName=name)),
                             grpc.StatusCode.FAILED_PRECONDITION)
        modes = self.camera.GetVideoRecordingSetting(EMPTY).Settings
        self.assertEqual([(mode.CameraId, mode.FrameRate) for mode in modes if mode.IsHighSpeed], [("0", 120)])

    def test_a_desktop_has_no_recorder_and_streams_a_card_when_it_may_not_use_a_camera(self):
        self.start("desktop", {"ServiceManager.Platform": "HtcVive"})
        self.assertEqual(picture_of(next(self.stream(MaxWidth=320, MaxHeight=320))).size, (320, 180))
        self.player.wait_for_log("HtcVive platform disables camera streaming capabilities")
        self.assertEqual(self.prepare("take"), "")
        self.assertEqual(list(self.camera.StartRecorderStreaming(EMPTY)), [])
        self.player.wait_for_log(r"StartRecorderStreaming failed processing .* Video recorder is null\.")
        self.assertFalse(self.camera.GetAutoExposureEnabled(EMPTY).Value)
        self.assertEqual(self.status(self.camera.GetSensorSensitivity, EMPTY), grpc.StatusCode.UNKNOWN)
        self.assertEqual(self.status(self.camera.GetCameraCharacteristics, lumo.GetCameraCharacteristicsRequest()),
                         grpc.StatusCode.FAILED_PRECONDITION)
