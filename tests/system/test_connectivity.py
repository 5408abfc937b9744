"""The player as a device on a LAN: finding Bralt, being Bralt, and ending in time whatever it is doing."""

import os
import socket
import unittest

import grpc
import lumo_pb2_grpc
import registrationService_pb2
from Kivra import Core_pb2

from harness import LAN_ADDRESS, TIMEOUT, Player, connect, registry, wait_until
from harness.vision_server import VisionServer, skeleton

# The sanitizers' own checks at exit are not the player's time.
SHUTDOWN_SECONDS = TIMEOUT if os.environ["KIVRA_SANITIZE"] else 3
BRALT = {"ServiceManager.RunBralt": True}
REGISTERED = "ServiceContainer registration completed"


class ConnectivityTest(unittest.TestCase):
    def assert_quits_in_time(self, player):
        player.stop(timeout=SHUTDOWN_SECONDS)
        self.assertTrue(player.matches("Shutdown of Kivra.StageSDK services completed successfully"))

    def test_two_players_are_listed_until_one_is_killed(self):
        with Player("--name", "left", settings=BRALT) as left, Player("--name", "right", "--device", "headset") as right:
            for player in (left, right):
                player.wait_for_log(REGISTERED)
            wait_until(lambda: registry().keys() == {"left", "right"}, "both players in the registry")
            # Each one's own view of the registry, which its devices and vision clients follow.
            for player, other in ((left, "right"), (right, "left")):
                player.wait_for_log(rf"RegistrationClient received Type: \w+ Components: (.*, )?{other}(, |\.$)")
            entry = registry()["right"]
            self.assertEqual(entry.Platform, Core_pb2.HtcFocus3)
            self.assertEqual(entry.Type, registrationService_pb2.DeviceComponent)
            with connect(f"{entry.Ip}:{entry.Port}") as channel:
                grpc.channel_ready_future(channel).result(TIMEOUT)

            start = len(left.log)
            right.kill()
            wait_until(lambda: registry().keys() == {"left"}, "the killed player to be dropped")
            left.wait_for_log(r"RegistrationClient received Type: ComponentRemoved Components: right\.$", start)

    def test_a_second_bralt_ends_with_code_1(self):
        # Played by hand: two real ones on one machine would clash over the registration port first.
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as responder:
            responder.bind(("", 1500))
            responder.settimeout(TIMEOUT)
            # With a dedicated address the only question on the LAN is the probe.
            with Player(settings=BRALT | {"ServiceManager.DedicatedBraltAddress": LAN_ADDRESS}) as player:
                responder.sendto(b"1501", responder.recvfrom(64)[1])
                player.wait(exit_code=1)
                self.assertTrue(player.matches("Another discovery process is alive on the LAN"))

    def test_sigterm_while_discovering_or_probing(self):
        for settings, state in [({}, "is discovering Bralt"), (BRALT, "Starting Bralt"),
                                ({"ServiceManager.DedicatedBraltAddress": "10.77.0.9"}, REGISTERED)]:
            with self.subTest(state), Player(settings=settings) as player:
                player.wait_for_log(state)
                self.assert_quits_in_time(player)

    def test_sigterm_while_registered_and_while_streaming(self):
        with Player("--name", "bralt", settings=BRALT) as bralt:
            with Player() as player:
                player.wait_for_log(REGISTERED)
                self.assert_quits_in_time(player)

            port = bralt.wait_for_log(r"starting services on port: (\d+)")[1]
            person = skeleton("1", [(0, 0.05 * joint, 2) for joint in range(25)])
            with VisionServer([person], rate=90) as velmo, connect(f"{LAN_ADDRESS}:{port}") as channel:
                events = lumo_pb2_grpc.GameServiceStub(channel).ListenToEvents(Core_pb2.Empty())
                wait_until(lambda: velmo.skeletons.open_calls and velmo.controllers, "frames both ways")
                self.assert_quits_in_time(bralt)
                self.assertNotEqual(events.code(), grpc.StatusCode.OK)
