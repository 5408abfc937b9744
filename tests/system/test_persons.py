"""A vision server's frames become posed characters in the player, and the wearer's hands come back."""

import struct
import unittest

import lumo_pb2
import lumo_pb2_grpc
from harness import LAN_ADDRESS, Player, connect, wait_until
from harness.bodies import BODY, standing
from harness.vision_server import VisionServer, skeleton

RIGHT_SHOULDER = 2
RIGHT_UPPER_ARM = "Hips/Spine/Chest/UpperChest/RightShoulder/RightUpperArm"


class PersonsTest(unittest.TestCase):
    def test_persons_are_born_follow_their_frames_and_die(self):
        # The frames come more slowly than the player runs, so this also depends on the scene's values.
        with Player(settings={"ServiceManager.RunBralt": True}) as player, \
                VisionServer([standing("ada", 1), skeleton("stump", BODY[:24]), standing("bo", -1)]) as velmo:
            port = player.wait_for_log(r"starting services on port: (\d+)")[1]
            player.wait_for_log("dropping frames of fewer than 25 joints")
            with connect(f"{LAN_ADDRESS}:{port}") as channel:
                stage = lumo_pb2_grpc.StageServiceStub(channel)

                def find(path):
                    return stage.FindSceneNode(lumo_pb2.NameRequest(Name=f"Skeleton Id: {path}")).Id

                def stands_at(skeleton_id, x):
                    if (arm := find(f"{skeleton_id}/{RIGHT_UPPER_ARM}")) < 0:
                        return False
                    reply = stage.GetTransform(lumo_pb2.GetTransformRequest(SceneNodeId=arm, Type="position"))
                    actual = struct.unpack("<3f", reply.Value)
                    return all(abs(a - b - shift) < 0.001 for a, b, shift in zip(actual, BODY[RIGHT_SHOULDER], (x, 0, 0)))

                wait_until(lambda: stands_at("ada", 1) and stands_at("bo", -1), "both persons")
                self.assertEqual(find("stump"), -1)

                stage.Destroy(lumo_pb2.ObjectIdMessage(Id=find("ada")))
                velmo.frames = [standing("ada", 2)]
                wait_until(lambda: stands_at("ada", 2), "the destroyed person to come back")
                wait_until(lambda: find("bo") < 0, "the silent person to go")

            self.assertEqual(len(player.matches("dropping frames of fewer")), 1)
            self.assertEqual({call.SkeletonId for call in list(velmo.controllers)}, {"-1"})
            self.assertFalse(velmo.hands)

    def test_a_headset_sends_its_wearers_hands(self):
        settings = {"ServiceManager.RunBralt": True, "ServiceManager.Platform": "HtcVive",
                    "SkeletonConsumer.MaxCameraDistanceThreshold": 50}
        with Player(settings=settings) as player, VisionServer([standing("far", 30), standing("me", 0)]) as velmo:
            wait_until(lambda: velmo.hands and velmo.hands[-1].SkeletonId == "me", "the wearer's hands")
            hands = velmo.hands[-1]
            self.assertEqual((len(hands.LeftHandRotation), len(hands.RightHandPositions)), (23 * 16, 23 * 12))
            # The character's arms are not as long as the person's, so only roughly.
            self.assertAlmostEqual(hands.RightWristPosition.y, 1.74, delta=0.1)
            self.assertAlmostEqual(hands.LeftWristPosition.y, 0.96, delta=0.1)
            wait_until(lambda: velmo.controllers[-1].SkeletonId == "me", "the wearer's controllers")
            player.wait_for_log(r"Active Person changed from \w+ to me")


if __name__ == "__main__":
    unittest.main()
