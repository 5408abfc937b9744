"""A mirrored field that changes on one player reaches the others."""

import base64
import itertools
import re
import struct
import time

import lumo_pb2 as lumo
import lumo_pb2_grpc
from Kivra import Core_pb2 as core

from harness import Player, SystemTest, wait_until

FIELD = dict(Category="AnchorService", Name="BoundaryToggleTimeout", Type="Float32Type")
NEW_VALUES = itertools.count(100)
PATIENCE = 2  # Seconds before a change that has not come back is taken as lost.


class Device:
    def __init__(self, player):
        self.player = player
        self._debug = lumo_pb2_grpc.DebugServiceStub(player.connect())

    def get(self):
        return next(float(f.Value) for f in self._debug.GetAllFields(core.Empty()).Fields if f.Name == FIELD["Name"])

    def writes(self, value):
        """How often other devices have written that value here."""
        encoded = re.escape(base64.b64encode(struct.pack("<f", value)).decode())
        lines = self.player.matches(rf"SetComponentField received .*{encoded}.*?(?:and (\d+) more\))?$")
        return sum(int(line[1] or 1) for line in lines)

    def change_until_echoed_by(self, receiver):
        """Answers the value that made the round trip. One that is set before the two list each other is not sent."""
        value, give_up = None, 0

        def echoed():
            nonlocal value, give_up
            if time.monotonic() > give_up:
                value, give_up = next(NEW_VALUES), time.monotonic() + PATIENCE
                self._debug.SetField(lumo.FieldInfo(**FIELD, Value=str(value)))
            return self.writes(value) and receiver.get() == value

        wait_until(echoed, "a change to come back")
        return value


class MirrorTest(SystemTest):
    def join(self, name, run_bralt=False):
        settings = {"ServiceManager.LogRequests": True, "ServiceManager.RunBralt": run_bralt}
        return Device(self.enterContext(Player("--name", name, settings=settings)))

    def test_a_change_is_sent_back_once(self):
        receiver, sender = self.join("receiver", run_bralt=True), self.join("sender")
        sender.change_until_echoed_by(receiver)
        value = sender.change_until_echoed_by(receiver)
        # One more round trip gives an echo that went on the time to show.
        sender.change_until_echoed_by(receiver)
        for device in (sender, receiver):
            device.player.stop()
            self.assertEqual(device.writes(value), 1)

    def test_a_change_passes_a_frozen_player_and_reaches_the_one_after_it(self):
        sender, frozen = self.join("sender", run_bralt=True), self.join("frozen")
        sender.change_until_echoed_by(frozen)
        receiver = self.join("receiver")
        sender.change_until_echoed_by(receiver)

        frozen.player.freeze()
        sender.change_until_echoed_by(receiver)
        frozen.player.kill()
