"""A vision server that registers with Bralt and streams the frames that a test gives it.

    with VisionServer([skeleton("1", joints)]) as velmo:      # In this process: can be told more, and asked.
        wait_until(lambda: velmo.hands, "the wearer's hands")

    with VisionServerProcess([skeleton("1", joints)]) as velmo:   # A process of its own: can be killed or frozen.
        velmo.freeze()

Both find Bralt by broadcast unless given its endpoint, and register again whenever they lose it.
"""

import collections
import json
import queue
import signal
import socket
import struct
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import grpc
import registrationService_pb2
import registrationService_pb2_grpc
import velmo_pb2
import velmo_pb2_grpc
from google.protobuf import json_format
from Kivra import Core_pb2

from .network import LAN_ADDRESS, connect
from .programs import Program

DISCOVERY_PORT = 1500
_RETRY_PAUSE = 0.2  # Seconds.
_KEPT_CALLS = 1000  # A player sends hands and controllers on every frame.


def skeleton(skeleton_id, joints, **fields):
    """The frame of one person from a sequence of (x, y, z) in metres. `fields` are further ones of SkeletonReply."""
    positions = b"".join(struct.pack("<3f", *joint) for joint in joints)
    return velmo_pb2.SkeletonReply(Id=skeleton_id, Positions=positions, **fields)


class Feed:
    """The open calls of one streaming rpc. What is sent while there is none is lost."""

    def __init__(self):
        self._calls = set()

    @property
    def open_calls(self):
        return len(self._calls)

    def send(self, reply):
        for call in list(self._calls):
            call.put(reply)

    def close(self):
        self.send(None)

    def serve(self, _request, context):
        call = queue.SimpleQueue()
        if not context.add_callback(lambda: call.put(None)):
            return
        self._calls.add(call)
        try:
            while (reply := call.get()) is not None:
                yield reply
        finally:
            self._calls.discard(call)


class VisionServer:
    """Serves for the length of a `with` block.

    `frames` is what the room looks like: all of them are sent `rate` times a second, and the test may assign another
    list, or a function of the tick's number that returns one. Single replies go through the feeds.
    """

    def __init__(self, frames=(), *, rate=30, port=0, address=LAN_ADDRESS, bralt=None, name="Velmo"):
        self.frames = frames
        self.port = port
        self.skeletons, self.detections, self.calibration = Feed(), Feed(), Feed()
        self.cameras = []  # VelmoCameraInfo, for GetAvailableCameras.
        self.camera_feeds = collections.defaultdict(Feed)  # By camera id.
        self.hands = collections.deque(maxlen=_KEPT_CALLS)
        self.controllers = collections.deque(maxlen=_KEPT_CALLS)
        self._rate, self._address, self._bralt, self._name = rate, address, bralt, name
        self._stopping = threading.Event()

    def __enter__(self):
        self._handlers = ThreadPoolExecutor(64)
        self._server = grpc.server(self._handlers, options=[("grpc.so_reuseport", 0)])
        self._add_services()
        self.port = self._server.add_insecure_port(f"0.0.0.0:{self.port}")
        self._server.start()
        self._threads = [threading.Thread(target=work) for work in (self._stream, self._stay_registered)]
        for thread in self._threads:
            thread.start()
        return self

    def __exit__(self, *error):
        self._stopping.set()
        for thread in self._threads:
            thread.join()
        self._server.stop(0).wait()
        self._handlers.shutdown()

    def _add_services(self):
        def keep(calls):
            return lambda request, _context: calls.append(request) or Core_pb2.Empty()

        def add(service, **handlers):
            servicer = getattr(velmo_pb2_grpc, f"{service}Servicer")()
            vars(servicer).update(handlers)
            getattr(velmo_pb2_grpc, f"add_{service}Servicer_to_server")(servicer, self._server)

        add("SkeletonService", Register=self.skeletons.serve, SendHands=keep(self.hands),
            SendControllerInfo=keep(self.controllers))
        add("ObjectDetectionService", Register=self.detections.serve)
        add("Calibration", RunCVtoDeviceCalibration=self.calibration.serve)
        add("CameraFeedService",
            GetAvailableCameras=lambda *_: velmo_pb2.GetAvailableCamerasResponse(CameraInfos=self.cameras),
            GetCameraFeed=lambda request, context: self.camera_feeds[request.CameraId].serve(request, context))

    def _stream(self):
        tick = 0
        while not self._stopping.wait(1 / self._rate):
            frames = self.frames
            for frame in frames(tick) if callable(frames) else frames:
                self.skeletons.send(frame)
            tick += 1

    def _stay_registered(self):
        while not self._stopping.is_set():
            if endpoint := self._bralt or _discover():
                self._keep_alive(endpoint)
            self._stopping.wait(_RETRY_PAUSE)

    def _keep_alive(self, endpoint):
        """Answers Bralt's queries until the call ends, Bralt falls silent or this server stops."""
        own = registrationService_pb2.ComponentList(Components=[dict(
            Id=self._name, Name=self._name, Ip=self._address, Port=self.port, Type="VelmoComponent",
            Services=["SkeletonService", "CameraFeedService", "ObjectDetectionService", "CalibrationService"])])
        answers = queue.SimpleQueue()
        answers.put(own)
        asked = threading.Event()

        def answer_queries(call):
            try:
                for _ in call:
                    answers.put(own)
                    asked.set()
            except grpc.RpcError:
                pass

        with connect(endpoint) as channel:
            call = registrationService_pb2_grpc.RegistrationServiceStub(channel).Register(iter(answers.get, None))
            reader = threading.Thread(target=answer_queries, args=[call])
            reader.start()
            silence = 0  # Bralt asks every 3 seconds.
            while reader.is_alive() and silence < 6 and not self._stopping.wait(_RETRY_PAUSE):
                silence = 0 if asked.is_set() else silence + _RETRY_PAUSE
                asked.clear()
            call.cancel()
            answers.put(None)
            reader.join()


def _discover():
    """Bralt's registration endpoint, or None when it does not answer."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as seeker:
        seeker.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
        seeker.settimeout(_RETRY_PAUSE)
        try:
            seeker.sendto(b"1.0.0", ("255.255.255.255", DISCOVERY_PORT))
            answer, (address, _) = seeker.recvfrom(1024)
        except OSError:
            return None
    return f"{address}:{int(answer)}"


class VisionServerProcess(Program):
    """A VisionServer in a child process; `options` are its keyword arguments, and `port` is known once entered.

    `prefix` goes in front of the command, to enter another network namespace for one. Every change in the number of
    open skeleton streams is logged as "Skeleton streams: N".
    """

    def __init__(self, frames=(), *, prefix=(), **options):
        launch = f"import sys; sys.path.insert(0, {str(Path(__file__).parents[1])!r}); " \
                 "from harness.vision_server import main; main()"
        super().__init__(*prefix, sys.executable, "-u", "-c", launch, json.dumps(options),
                         *(json_format.MessageToJson(frame, indent=None) for frame in frames))

    def __enter__(self):
        super().__enter__()
        try:
            self.port = int(self.wait_for_log(r"Serving on port (\d+)")[1])
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self


def main():
    """The child process of VisionServerProcess."""
    options, *frames = sys.argv[1:]
    stopping = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stopping.set())
    frames = [json_format.Parse(frame, velmo_pb2.SkeletonReply()) for frame in frames]
    with VisionServer(frames, **json.loads(options)) as server:
        print(f"Serving on port {server.port}")
        streams = 0
        while not stopping.is_set():
            time.sleep(0.02)
            if streams != server.skeletons.open_calls:
                streams = server.skeletons.open_calls
                print(f"Skeleton streams: {streams}")
