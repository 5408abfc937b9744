"""Well-formed requests with extreme values go to every rpc, some cancelled on the way, while persons are being posed.

The player must go on answering and quit cleanly; under the sanitizers it must also draw no report. The requests follow
from the seed, their timing does not. KIVRA_HOSTILE_SEED and KIVRA_HOSTILE_ROUNDS choose other and longer runs.
"""

import collections
import math
import os
import random
import re
import struct
from pathlib import Path

import grpc
import lumo_pb2 as lumo
import lumo_pb2_grpc
from google.protobuf import symbol_database
from google.protobuf.descriptor import FieldDescriptor as Field
from Kivra import Core_pb2 as core

from harness import LAN_ADDRESS, TIMEOUT, Player, SystemTest, wait_until
from harness.bodies import BODY, standing
from harness.vision_server import VisionServer, skeleton

SEED = int(os.environ.get("KIVRA_HOSTILE_SEED", 1))
ROUNDS = int(os.environ.get("KIVRA_HOSTILE_ROUNDS", 15))  # Each calls every rpc once.
OPEN_CALLS = 24
RPCS = [rpc for service in lumo.DESCRIPTOR.services_by_name.values() for rpc in service.methods]

FLOATS = [0, -0.0, 1, -1, 0.5, 2, 90, 1e-40, 1e-6, 1e6, 1e20, 3.4e38, -3.4e38, math.inf, -math.inf, math.nan]
INTEGERS = [0, 1, -1, 2, 3, 30, 31, 32, 100, 640, 65536, 65537, 2**31 - 1, -2**31]
TEXTS = ["", "a", "b", "0", "-1", "true", "1e38", "NaN", "/", "../a", "a.mp4", "{0}%s%n", "<color=", "\0", "ü\n\t😀", "x" * 5000,
         LAN_ADDRESS, "_Color", "_MainTex", "Skeleton Id: ada", "Skeleton Id: bo/Hips/Spine", "LeftHand"]
# Being told to stop serving is no fault, so the two that decide whether the player serves are left alone.
SPARED = {"ServiceManager", "PlatformInitializer"}


def names_in_the_sources():
    """The names of the scenes' nodes, and the members of each class: what a caller who knows the program would try."""
    nodes, members = set(), collections.defaultdict(list)
    for path in sorted(Path(__file__).parents[2].glob("src/**/*.cpp")):
        text = path.read_text()
        nodes.update(re.findall(r'(?:Create(?:Node|Child)|Blueprint)\((?:scene, )?"([^"]+)"', text))
        for class_name, table in re.findall(r"void (\w+)::Describe\((.*?)}\n", text, re.DOTALL):
            members[class_name] += re.findall(r'\.(?:Field|Property)\("(\w+)"', table)
    return sorted(nodes - SPARED | {"Main Camera"}), {name: members[name] for name in members.keys() - SPARED}


def message_class(descriptor):
    return symbol_database.Default().GetSymbol(descriptor.full_name)


class Attacker:
    def __init__(self, channel, texts):
        self.random = random.Random(SEED)
        self.channel = channel
        self.texts = texts
        self.highest_id = 20
        self._open = collections.deque()

    def floats(self, count):
        mostly = self.random.choice([FLOATS, FLOATS[:7]])
        return [self.random.choice(mostly) for _ in range(count)]

    def bytes(self):
        count = self.random.choice([0, 1, 1, 1, 2, 3, 4, 9, 12, 16, 16, 100])
        if self.random.random() < 0.2:
            return self.random.randbytes(self.random.randrange(4 * count + 2))
        if count == 1 and self.random.random() < 0.5:
            return struct.pack("<i", self.random.choice(INTEGERS))
        return struct.pack(f"<{count}f", *self.floats(count))

    def value(self, field):
        pick = self.random.choice
        if field.type == Field.TYPE_MESSAGE:
            return self.message(field.message_type)
        if field.type == Field.TYPE_ENUM:
            return pick([*field.enum_type.values_by_number, pick(INTEGERS)])
        if field.type == Field.TYPE_BYTES:
            return self.bytes()
        if field.type == Field.TYPE_INT64:
            return pick([self.random.randrange(self.highest_id)] * 8 + [pick(INTEGERS), 2**63 - 1, -2**63])
        return pick({Field.TYPE_BOOL: [False, True], Field.TYPE_FLOAT: self.floats(1), Field.TYPE_DOUBLE: FLOATS + [1e308],
                     Field.TYPE_STRING: pick([TEXTS[:3], TEXTS, self.texts])}.get(field.type, INTEGERS))

    def message(self, descriptor):
        def values(field):
            return [self.value(field) for _ in range(self.random.choice([0, 1, 3, 6, 40]))]

        return message_class(descriptor)(**{
            field.name: values(field) if field.label == Field.LABEL_REPEATED else self.value(field)
            for field in descriptor.fields if self.random.random() < 0.95})

    def call(self, rpc, request=None):
        """Starts a call and, once enough are open, gives up the oldest."""
        service = rpc.containing_service.name
        method = getattr(getattr(lumo_pb2_grpc, f"{service}Stub")(self.channel), rpc.name)
        request = request or self.message(rpc.input_type)
        if isinstance(method, (grpc.StreamUnaryMultiCallable, grpc.StreamStreamMultiCallable)):
            request = iter([request, self.message(rpc.input_type)])
        call = getattr(method, "future", method)(request)
        self._open.append(call)
        if self.random.random() < 0.1:
            call.cancel()
        if len(self._open) > OPEN_CALLS:
            self._open.popleft().cancel()

    def give_up(self):
        while self._open:
            self._open.popleft().cancel()


class HostileInputTest(SystemTest):
    def setUp(self):
        self.nodes, self.members = names_in_the_sources()
        self.player = self.enterContext(Player("--device", "headset", settings={"ServiceManager.RunBralt": True}))
        self.velmo = self.enterContext(VisionServer([standing("ada", 1), standing("bo", -1)]))
        channel = self.enterContext(self.player.connect())
        self.stage = lumo_pb2_grpc.StageServiceStub(channel)
        self.debug = lumo_pb2_grpc.DebugServiceStub(channel)
        self.attacker = Attacker(channel, self.nodes + sorted(name for names in self.members.values() for name in names))
        self.addCleanup(self.attacker.give_up)
        wait_until(lambda: self.find("Skeleton Id: ada") >= 0, "the persons")

    def find(self, name):
        return self.stage.FindSceneNode(lumo.NameRequest(Name=name), timeout=TIMEOUT).Id

    def assert_answers(self):
        """The listing needs the main thread and no particular object. It also keeps the attack from running ahead."""
        return self.debug.GetAllFields(core.Empty(), timeout=2 * TIMEOUT).Fields

    def hostile_frames(self):
        """Two sound persons, and one whose joints and hands are anything."""
        attacker = self.attacker
        joints = [attacker.floats(3) if attacker.random.random() < 0.3 else joint for joint in (BODY * 3)[:67]]
        odd = attacker.message(skeleton("", []).DESCRIPTOR)
        odd.Id, odd.Positions = "odd", skeleton("", joints).Positions
        return [standing("ada", 1), standing("bo", -1), odd, attacker.message(odd.DESCRIPTOR)]

    def test_every_rpc(self):
        self.assertEqual(len(RPCS), 106)
        attacker = self.attacker
        for round_number in range(ROUNDS):
            if round_number == ROUNDS * 2 // 3:  # From here on the scene's own nodes have ids, and are fair game.
                attacker.highest_id += max(self.find(name) for name in attacker.random.choices(self.nodes, k=40) + ["Skeleton Id: bo"])
            self.velmo.frames = self.hostile_frames()
            for number, rpc in enumerate(attacker.random.sample(RPCS, len(RPCS))):
                attacker.call(rpc)
                if number % OPEN_CALLS == 0:
                    self.assert_answers()
        self.assert_answers()

    def test_every_member_that_the_network_can_reach(self):
        attacker = self.attacker
        nodes = {self.find(name) for name in self.nodes + TEXTS} - {-1}
        components = []
        for class_name in sorted(self.members):
            calls = [self.stage.GetComponent.future(lumo.ComponentRequest(SceneNodeId=node, ComponentType=class_name))
                     for node in sorted(nodes)]
            components += [(call.result().Id, class_name) for call in calls if not call.exception() and call.result().Id >= 0]
        targets = [(component, member) for component, class_name in components for member in self.members[class_name]]
        self.assertGreater(len(targets), 100)

        set_field = lumo.DESCRIPTOR.services_by_name["StageService"].methods_by_name["SetComponentField"]
        for _ in range(ROUNDS * 4):
            self.velmo.frames = self.hostile_frames()
            for component, member in attacker.random.sample(targets, OPEN_CALLS):
                attacker.call(set_field, lumo.ComponentFieldMessage(ComponentId=component, FieldName=member, Value=attacker.bytes()))
            self.assert_answers()
