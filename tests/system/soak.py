"""A long run of one player, to see whether anything grows: python3 soak.py MINUTES, through scripts/soak.

Eight persons stand in the vision server's view, and every ten seconds one of them leaves and a stranger comes. A
controller makes and destroys objects, and opens streams of transforms and hand joints that it cancels at random.
Every half minute a line gives the player's memory, threads and descriptors; the last line compares the end with
the third minute.
"""

import random
import sys
import threading
import time
from pathlib import Path

import grpc
import lumo_pb2 as lumo
import lumo_pb2_grpc
from harness import Player
from harness.bodies import standing
from harness.vision_server import VisionServer
from Kivra import Core_pb2 as core

PERSONS = 8
SAMPLE_SECONDS = 30


def persons_at(tick):
    """Person i is replaced by a newcomer every PERSONS * 10 seconds, one person every ten seconds."""
    seconds = tick / 30
    return [standing(f"p{i}-{int((seconds + 10 * i) // (10 * PERSONS))}", i * 0.8 - 3) for i in range(PERSONS)]


def sample(pid):
    status = dict(line.split(":", 1) for line in Path(f"/proc/{pid}/status").read_text().splitlines())
    return (int(status["VmRSS"].split()[0]) // 1024, int(status["Threads"]),
            len(list(Path(f"/proc/{pid}/fd").iterdir())))


def controller(channel, stop, counts):
    stage = lumo_pb2_grpc.StageServiceStub(channel)
    hands = lumo_pb2_grpc.HandSkeletonServiceStub(channel)
    rng = random.Random(7)
    made = []
    while not stop.is_set():
        try:
            choice = rng.random()
            if choice < 0.45 or not made:
                placing = lumo.InstantiateRequest(Name=f"Soak{counts['made']}", ParentId=-1,
                                                  Position=core.Vector3(x=rng.uniform(-2, 2), y=1, z=2),
                                                  Rotation=core.Quaternion(w=1), Scale=core.Vector3(x=.1, y=.1, z=.1),
                                                  color=core.Color(r=1, a=1))
                made.append(stage.CreatePrimitive(lumo.CreatePrimitiveRequest(pritmiveType="Sphere",
                                                                              Instance=placing), timeout=5).Id)
                counts["made"] += 1
            elif choice < 0.85:
                stage.Destroy(lumo.ObjectIdMessage(Id=made.pop(rng.randrange(len(made)))), timeout=5)
            else:
                streams = [stage.StreamTransform(lumo.GetTransformRequest(SceneNodeId=made[-1], Type="position")),
                           hands.StartStreaming(core.Empty())]
                time.sleep(rng.uniform(0.05, 1.5))
                for stream in streams:
                    stream.cancel()
                counts["streams"] += len(streams)
        except grpc.RpcError as error:
            counts["failed"] += 1
            counts["last"] = error.code()
        time.sleep(0.02)


def main(minutes):
    with VisionServer(persons_at) as _velmo, Player(settings={"ServiceManager.RunBralt": True}) as player:
        channel = player.connect()
        stop, counts = threading.Event(), {"made": 0, "streams": 0, "failed": 0, "last": None}
        worker = threading.Thread(target=controller, args=(channel, stop, counts))
        worker.start()
        samples = []
        start = time.monotonic()
        try:
            while (elapsed := time.monotonic() - start) < minutes * 60:
                time.sleep(SAMPLE_SECONDS)
                samples.append((elapsed + SAMPLE_SECONDS, *sample(player.process.pid)))
                print("%6.0f s  %5d MB  %3d threads  %3d descriptors  %6d objects  %5d streams  %d failed" %
                      (*samples[-1], counts["made"], counts["streams"], counts["failed"]), flush=True)
        finally:
            stop.set()
            worker.join()
        third = next((s for s in samples if s[0] >= 180), samples[0])
        print("from %.0f s to the end: %+d MB, %+d threads, %+d descriptors; %d calls failed (last %s)" %
              (third[0], samples[-1][1] - third[1], samples[-1][2] - third[2], samples[-1][3] - third[3],
               counts["failed"], counts["last"]))


if __name__ == "__main__":
    main(float(sys.argv[1]) if len(sys.argv) > 1 else 20)
