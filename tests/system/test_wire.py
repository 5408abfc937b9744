"""A Python client, generated from the same schemas, talks to a C++ server."""

import unittest

import grpc
import lumo_pb2
import lumo_pb2_grpc
from harness import LAN_ADDRESS, TIMEOUT, Peer, connect
from Kivra import Core_pb2

ENDPOINT = f"{LAN_ADDRESS}:1502"


class WireTest(unittest.TestCase):
    def test_a_controller_calls_the_server(self):
        with Peer("sample_server", ENDPOINT) as server, connect(ENDPOINT) as channel:
            server.wait_for_log("Listening")
            anchors = lumo_pb2_grpc.AnchorServiceStub(channel)

            request = lumo_pb2.CreateAnchorRequest(AnchorId="Bühne", Position=Core_pb2.Vector3(y=1.5), Visible=True)
            anchors.CreateAnchor(request, timeout=TIMEOUT)
            self.assertEqual(server.wait_for_log("CreateAnchor (.*)")[1],
                             '{"AnchorId":"Bühne","Position":{"y":1.5},"Visible":true}')

            chunks = [Core_pb2.AnchorBytes(AnchorId="Bühne", Bytes=bytes(range(256)) * n) for n in (1, 0, 4000)]
            anchors.UploadAnchor(iter(chunks), timeout=TIMEOUT)
            download = anchors.DownloadAnchor(Core_pb2.AnchorRequest(AnchorId="Bühne"), timeout=TIMEOUT)
            self.assertEqual(list(download), chunks)

            with self.assertRaises(grpc.RpcError) as failure:
                anchors.Clear(Core_pb2.Empty(), timeout=TIMEOUT)
            self.assertEqual(failure.exception.code(), grpc.StatusCode.UNIMPLEMENTED)
            self.assertEqual(failure.exception.details(), "")
