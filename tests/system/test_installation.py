"""A whole installation, each machine in a network namespace of its own, finds together again after every mishap."""

import itertools
import os

import lumo_pb2
import lumo_pb2_grpc

from harness import TIMEOUT, Player, SystemTest, registry, wait_until
from harness.bodies import standing
from harness.hosts import Host
from harness.vision_server import VisionServerProcess

# From the moment a peer is back. Four instrumented players on a busy machine get longer.
RECOVERY_SECONDS = 2 * TIMEOUT if os.environ["KIVRA_SANITIZE"] else 15
EVERYBODY = {"bralt", "server", "left", "right", "Velmo"}


class InstallationTest(SystemTest):
    def setUp(self):
        self.hosts = {name: self.enterContext(Host()) for name in EVERYBODY}
        self.players = {}
        self.casts = itertools.count()
        self.start_bralt()
        self.start("server", "--scene", "server")
        for name in ("left", "right"):
            self.start(name, "--device", "headset")
        self.start_vision_server()

    def start(self, name, *flags, **options):
        self.players[name] = self.enterContext(Player("--name", name, *flags, host=self.hosts[name], **options))

    def start_bralt(self):
        self.start("bralt", settings={"ServiceManager.RunBralt": True})

    def start_vision_server(self):
        """Each one sees other persons, so that those of an earlier one cannot pass for them."""
        cast = next(self.casts)
        self.persons = [f"{name}{cast}" for name in ("ada", "bo", "cy")]
        host = self.hosts["Velmo"]
        frames = [standing(person, x) for x, person in enumerate(self.persons)]
        self.velmo = self.enterContext(VisionServerProcess(frames, prefix=host.prefix, address=host.address))

    def registered(self):
        return registry(self.hosts["bralt"].address).keys()

    def ask(self, name, rpc, node):
        """Answered between two frames, so it also shows that the player has not stalled. On a new connection, because
        the controller's own does not survive a lost link either."""
        with self.players[name].connect() as channel:
            call = getattr(lumo_pb2_grpc.StageServiceStub(channel), rpc)
            return call(lumo_pb2.NameRequest(Name=node), timeout=RECOVERY_SECONDS, wait_for_ready=True).Id

    def persons_on(self, name):
        return sum(self.ask(name, "FindSceneNode", f"Skeleton Id: {person}") >= 0 for person in self.persons)

    def assert_whole(self, after):
        def is_whole():
            return self.registered() == EVERYBODY and all(self.persons_on(name) == len(self.persons) for name in self.players)

        wait_until(is_whole, f"registration and skeletons after {after}", RECOVERY_SECONDS)

    def wait_until_empty(self):
        wait_until(lambda: not any(self.persons_on(name) for name in self.players), "the persons to go")

    def wait_until_dropped(self, name):
        wait_until(lambda: name not in self.registered(), f"Bralt to drop {name}")

    def test_it_recovers_unattended(self):
        self.assert_whole("the start")
        for name in ("left", "right"):
            self.players[name].wait_for_log("AddingRemotePlayer")
        keepsake = self.ask("left", "NewSceneNode", "Keepsake")

        self.players["bralt"].kill()
        self.start_bralt()
        self.assert_whole("Bralt's restart")

        self.velmo.kill()
        self.start_vision_server()
        self.assert_whole("the vision server's restart")

        self.velmo.freeze()
        self.wait_until_empty()
        self.wait_until_dropped("Velmo")
        self.velmo.thaw()
        self.assert_whole("the vision server's freeze")

        self.players["bralt"].freeze()
        self.velmo.kill()
        self.start_vision_server()
        self.assertEqual(self.persons_on("left"), 0)
        self.players["bralt"].thaw()
        self.assert_whole("Bralt's freeze, during which the vision server moved to another port")

        self.players["right"].freeze()
        self.wait_until_dropped("right")
        self.players["right"].thaw()
        self.assert_whole("a headset's freeze")

        self.hosts["right"].unplug()
        self.wait_until_dropped("right")
        self.hosts["right"].plug_in()
        self.assert_whole("a headset's lost link")

        # The worst: nobody hears the connections end, and those who come back know nothing of them.
        for name, program in (("Velmo", self.velmo), ("bralt", self.players.pop("bralt"))):
            self.hosts[name].unplug()
            program.kill()
        self.wait_until_empty()
        for name in ("Velmo", "bralt"):
            self.hosts[name].plug_in()
        self.start_bralt()
        self.start_vision_server()
        self.assert_whole("a power cut in the server room")

        self.assertEqual(self.ask("left", "FindSceneNode", "Keepsake"), keepsake)
