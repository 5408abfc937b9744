"""A controller works on the player's scene by object id, and on its debug fields."""

import io
import math
import struct
import tempfile
from pathlib import Path

import grpc
import lumo_pb2 as lumo
import lumo_pb2_grpc
from Kivra import Core_pb2 as core
from PIL import Image

from harness import Player, SystemTest

EMPTY = core.Empty()
HALF = math.sqrt(0.5)
QUARTER_TURN = dict(y=HALF, w=HALF)


def floats(*values):
    return struct.pack(f"<{len(values)}f", *values)


def placed(name="", parent=-1, position=(0, 0, 0), **changes):
    fields = dict(Name=name, ParentId=parent, Position=dict(zip("xyz", position)), Rotation=dict(w=1),
                  Scale=dict(x=1, y=1, z=1), color=dict(r=1, a=1))
    return lumo.InstantiateRequest(**{**fields, **changes})


class StageCase(SystemTest):
    def start(self, *flags, **settings):
        self.player = self.enterContext(Player(*flags, settings=settings))
        self.channel = self.player.connect()
        self.stage = lumo_pb2_grpc.StageServiceStub(self.channel)

    def new(self, name="Node"):
        return self.stage.NewSceneNode(lumo.NameRequest(Name=name)).Id

    def find(self, name):
        return self.stage.FindSceneNode(lumo.NameRequest(Name=name)).Id

    def primitive(self, shape="Cube", **placing):
        return self.stage.CreatePrimitive(lumo.CreatePrimitiveRequest(pritmiveType=shape, Instance=placed(**placing))).Id

    def component(self, node, class_name):
        return self.stage.GetComponent(lumo.ComponentRequest(SceneNodeId=node, ComponentType=class_name)).Id

    def destroy(self, object_id):
        self.stage.Destroy(lumo.ObjectIdMessage(Id=object_id))

    def get(self, node, kind):
        value = self.stage.GetTransform(lumo.GetTransformRequest(SceneNodeId=node, Type=kind)).Value
        return struct.unpack(f"<{len(value) // 4}f", value)

    def set(self, node, kind, value):
        self.stage.SetTransform(lumo.SetTransformRequest(SceneNodeId=node, Type=kind, Value=value))

    def assert_near(self, actual, expected):
        self.assertEqual(len(actual), len(expected))
        self.assertLess(math.dist(actual, expected), 1e-3, actual)

    def assert_fails(self, call, *arguments, code=grpc.StatusCode.UNKNOWN, **named):
        with self.assertRaises(grpc.RpcError) as failure:
            call(*arguments, **named)
        self.assertEqual(failure.exception.code(), code)
        return failure.exception.details()


class ObjectsTest(StageCase):
    def setUp(self):
        self.start(**{"ServiceManager.LogRequests": True})

    def test_ids_start_at_zero_are_kept_and_the_lowest_free_one_is_reused(self):
        self.assertEqual([self.new(name) for name in "abcd"], [0, 1, 2, 3])
        self.assertEqual((self.find("c"), self.find("nothing"), self.find("")), (2, -1, -1))
        self.destroy(2)
        self.destroy(1)
        self.assertEqual([self.new() for _ in range(3)], [1, 2, 4])
        self.player.wait_for_log(r'StageServiceAdapter\.FindSceneNode received \{ ?"Name": ?"c" ?\}')

        calls = [self.stage.NewSceneNode.future(lumo.NameRequest()) for _ in range(200)]
        self.assertEqual(sorted(call.result().Id for call in calls), list(range(5, 205)))

    def test_a_copy_is_placed_in_the_world_and_a_primitive_in_its_parent(self):
        parent = self.primitive(name="Parent", position=(10, 0, 0), Rotation=QUARTER_TURN)
        copy = self.stage.Instantiate(placed("Ball", parent=None, position=(0, 0, 1))).Id
        shape = self.primitive("Quad", parent=parent, position=(0, 0, 1))

        self.assertEqual((self.find("/Parent/Ball"), self.find("Parent/Quad")), (copy, shape))
        self.assert_near(self.get(copy, "position"), (0, 0, 1))
        self.assert_near(self.get(shape, "position"), (11, 0, 0))

        self.stage.SetParent(lumo.SetParentRequest(Id=shape, parentId=copy))
        self.assert_near(self.get(shape, "localPosition"), (11, 0, -1))
        self.assertFalse(self.stage.SetActive(lumo.ActiveMessage(Id=parent, IsActive=False)).IsActive)
        self.stage.SetName(lumo.SetNameRequest(Id=shape, Name="Hidden"))
        self.assertTrue(self.stage.GetActive(lumo.ObjectIdMessage(Id=shape)).IsActive)
        self.assertEqual((self.find("Parent/Ball/Hidden"), self.find("Hidden")), (shape, -1))

    def test_every_kind_of_transform_value_is_written_and_read(self):
        node = self.primitive(parent=self.primitive(position=(1, 0, 0), Scale=dict(x=2, y=2, z=2)))
        matrix = (0, 0, 4, 5, 0, 4, 0, 6, -4, 0, 0, 7, 0, 0, 0, 1)
        for written, value, read, expected in [
            ("position", (3, 2, 0, 99), "localPosition", (1, 1, 0)),
            ("localPosition", (0, 0, 1), "position", (1, 0, 2)),
            ("rotation", (0, HALF, 0, HALF), "localEulerAngles", (0, 90, 0)),
            ("localRotation", (0, 0, 0, 1), "eulerAngles", (0, 0, 0)),
            ("eulerAngles", (-90, 0, 0), "localRotation", (-HALF, 0, 0, HALF)),
            ("localEulerAngles", (0, 0, 90), "rotation", (0, 0, HALF, HALF)),
            ("localScale", (1, 2, 3), "lossyScale", (2, 4, 6)),
            ("localToWorldMatrix", matrix, "localScale", (2, 2, 2)),
            ("lossyScale", (9, 9, 9), "localToWorldMatrix", matrix),
            ("worldToLocalMatrix", matrix, "worldToLocalMatrix", matrix),
            ("position", (math.nan, 0, math.inf), "worldToLocalMatrix", matrix),
            ("eulerAngles", (0, math.nan, 0), "worldToLocalMatrix", matrix),
            ("worldToLocalMatrix", (math.nan,) * 16, "worldToLocalMatrix", matrix),
            ("localToWorldMatrix", (math.inf,) + (0,) * 15, "worldToLocalMatrix", matrix),
            (3, (1, 2, 3), 3, ()),
        ]:
            with self.subTest(written):
                self.set(node, written, floats(*value))
                self.assert_near(self.get(node, read), expected)
        self.player.wait_for_log("Cannot set transform to type: LossyScale")
        self.player.wait_for_log("Cannot set transform to type: 3")

    def test_a_bad_request_fails_and_leaves_nothing(self):
        node = self.new("Only")
        child = self.primitive(parent=node)
        renderer = self.component(child, "MeshRenderer")
        for what, call in {
            "unknown id": lambda: self.get(99, "position"),
            "destroying an unknown id": lambda: self.destroy(-1),
            "a component as a node": lambda: self.stage.GetName(lumo.ObjectIdMessage(Id=renderer)),
            "unknown blueprint": lambda: self.stage.Instantiate(placed("Refused")),
            "no rotation": lambda: self.stage.Instantiate(placed("Ball", Rotation=None)),
            "no colour": lambda: self.primitive(name="Refused", color=None),
            "no scale": lambda: self.primitive(name="Refused", Scale=None),
            "no shape": lambda: self.primitive(17, name="Refused"),
            "no instance": lambda: self.stage.CreatePrimitive(lumo.CreatePrimitiveRequest()),
            "too few floats": lambda: self.set(node, "position", floats(1, 2)),
            "not 16 floats": lambda: self.stage.SetCameraProject(lumo.TransformMessage(Value=floats(*range(17)))),
            "unknown parent": lambda: self.stage.SetParent(lumo.SetParentRequest(Id=node, parentId=99)),
            "a cycle": lambda: self.stage.SetParent(lumo.SetParentRequest(Id=node, parentId=child)),
        }.items():
            with self.subTest(what):
                self.assert_fails(call)
        for shape in (6, 99, -5):
            with self.subTest(shape=shape):
                self.assertEqual(self.assert_fails(self.primitive, shape, name="Refused"),
                                 f"pritmiveType {shape} is not a value of PrimitiveType.")
                self.player.wait_for_log(rf'StageServiceAdapter\.CreatePrimitive received {{"pritmiveType":{shape},')
        self.assertEqual([self.find(name) for name in ("Refused", "Ball", "Sphere", "/Only/Cube")], [-1, -1, -1, child])

    def test_the_id_of_a_destroyed_object_answers_a_default_once(self):
        ids = [self.new("Doomed") for _ in range(5)]
        self.stage.ClearInstances(EMPTY)
        survivor = self.new()

        self.assertFalse(self.stage.GetActive(lumo.ObjectIdMessage(Id=ids[0])).IsActive)
        self.assertEqual(self.component(ids[1], "MeshRenderer"), -1)
        self.assertEqual(self.get(ids[2], "position"), ())
        self.assert_fails(self.stage.GetName, lumo.ObjectIdMessage(Id=ids[3]))
        self.stage.SetParent(lumo.SetParentRequest(Id=survivor, parentId=ids[4]))

        self.assert_fails(self.get, ids[2], "position")
        self.assertEqual([self.new() for _ in ids], ids)

    def test_the_service_host_can_be_destroyed_by_one_of_its_own_calls(self):
        self.destroy(self.find("ServiceManager"))
        self.player.wait_for_log("Shutdown of Kivra.StageSDK services completed successfully")
        self.player.stop()

    def test_a_transform_streams_until_its_object_is_destroyed(self):
        node = self.new()
        samples = self.stage.StreamTransform(lumo.GetTransformRequest(SceneNodeId=node, Type="position"))
        self.assertEqual(next(samples).Value, floats(0, 0, 0))
        self.set(node, "position", floats(1, 2, 3))
        self.assertIn(floats(1, 2, 3), (sample.Value for sample in samples))
        self.destroy(node)
        list(samples)
        self.assertEqual(samples.code(), grpc.StatusCode.OK)
        self.player.wait_for_log("Failed in Stream Transform. Error: ")

    def test_an_anchors_node_is_found_by_the_anchors_id_and_moving_it_drops_the_image(self):
        anchors = lumo_pb2_grpc.AnchorServiceStub(self.channel)
        for name, x in (("door", 1), ("window", 2)):
            anchors.CreateAnchor(lumo.CreateAnchorRequest(AnchorId=name, Position=dict(x=x), Rotation=dict(w=1)))
        find = lambda anchor: self.stage.FindAnchorSceneNode(core.AnchorRequest(AnchorId=anchor)).Id
        door = find("door")
        self.assertEqual((find("door"), find(""), find("nothing")), (door, -1, -1))
        self.assertEqual(self.stage.GetName(lumo.ObjectIdMessage(Id=door)).Name, "door")
        self.assert_near(self.get(door, "position"), (1, 0, 0))

        self.set(door, "position", floats(0, 0, 3))
        self.assert_fails(list, anchors.DownloadAnchor(core.AnchorRequest(AnchorId="door")))
        self.assertEqual(anchors.GetAnchorIds(EMPTY).AnchorIds, ["door", "window"])

        # Without its node an anchor can still be deleted, and the others go on.
        self.destroy(find("window"))
        self.assertEqual(find("window"), -1)
        self.assert_fails(anchors.SetAnchorVisibility, lumo.SetAnchorVisiliblityRequest(AnchorId="window", Visible=True))
        anchors.DeleteAnchor(core.AnchorRequest(AnchorId="window"))
        anchors.SetAllAnchorVisibility(core.BoolMessage(Value=True))
        self.assertEqual(anchors.GetAnchorIds(EMPTY), lumo.AnchorIdsReply(AnchorIds=["door"], VisibleAnchorIds=["door"]))

    def test_members_are_reached_by_name(self):
        camera = self.component(self.stage.GetMainCamera(EMPTY).Id, "Camera")
        field = lumo.ComponentFieldMessage
        self.stage.SetComponentField(field(ComponentId=camera, FieldName="FieldOfView", Value=floats(42, 99)))
        self.assertEqual(self.stage.GetComponentField(field(ComponentId=camera, FieldName="FieldOfView")).Value, floats(42))
        self.assertEqual(self.stage.GetComponentField(field(ComponentId=self.new("Ann"), FieldName="name")).Value, b"Ann")

        detail = self.assert_fails(self.stage.SetComponentField, field(ComponentId=camera, FieldName="Nope"),
                                   code=grpc.StatusCode.FAILED_PRECONDITION)
        self.assertRegex(detail, "^Exception thrown: .*Could not find feild name: Nope")

        consumer = self.component(self.find("SkeletonConsumer"), "SkeletonConsumer")
        detail = self.assert_fails(self.stage.SetComponentField, field(ComponentId=consumer, FieldName="AutoScaleMode",
                                                                       Value=struct.pack("<i", 7)),
                                   code=grpc.StatusCode.FAILED_PRECONDITION)
        self.assertEqual(detail, "Exception thrown: AutoScaleMode 7 is not a value of AutoScaleMode.")

    def test_a_material_is_shared_until_an_object_gets_its_own(self):
        arm = lambda axes: self.find(f"/{axes}/Cube")
        for name in ("First", "Second"):
            self.stage.SetName(lumo.SetNameRequest(Id=self.stage.Instantiate(placed("Axes")).Id, Name=name))

        def paint(node, shared, **color):
            self.stage.SetMaterialColor(lumo.SetMaterialColorRequest(SceneNodeId=node, Name="_Color", color=color, Shared=shared))

        def color_of(node):
            return self.stage.GetMaterialColor(lumo.GetMaterialColorRequest(SceneNodeId=node, Name="_Color", Shared=True))

        paint(arm("First"), True, g=1)
        paint(arm("First"), False, b=1)
        self.assertEqual((color_of(arm("First")), color_of(arm("Second"))), (core.Color(b=1), core.Color(g=1)))

        bare = self.new()
        self.assertEqual(color_of(bare), core.Color(r=1, g=1, b=1, a=1))
        self.stage.SetMaterialFloat(lumo.SetMaterialFloatRequest(SceneNodeId=bare, Name="_Gloss", Value=1))
        self.stage.SetMaterialInt32(lumo.SetMaterialInt32Request(SceneNodeId=bare, Name="_Mode", Value=1))
        self.player.wait_for_log(r"Cannot GetMaterialColor\(_Color, True\). Material is null.")
        self.player.wait_for_log(r"Cannot SetMaterialField\(_Gloss\). Material is null.")
        self.player.wait_for_log(r"Cannot SetMaterialField\(_Mode\). Material is null.")

    def test_the_camera_and_the_service_itself_can_be_destroyed(self):
        self.destroy(self.stage.GetMainCamera(EMPTY).Id)
        self.assert_fails(self.stage.GetMainCamera, EMPTY)

        self.destroy(self.find("StageService"))
        self.assert_fails(self.new)

        before = self.stage.GetPyTime(EMPTY).Value
        self.stage.SetPyTimeOffset(core.Float64Message(Value=1000))
        self.stage.SetPyTimeOffset(core.Float64Message(Value=math.nan))
        self.assertEqual(self.stage.GetPyTimeOffset(EMPTY).Value, 1000)
        self.assertGreaterEqual(self.stage.GetPyTime(EMPTY).Value, before + 1000)


class PictureTest(StageCase):
    def test_textures_renderers_and_the_projection_show_in_the_picture(self):
        screenshot = Path(self.enterContext(tempfile.TemporaryDirectory()), "view.png")
        self.start("--screenshot", screenshot)
        camera = self.stage.GetMainCamera(EMPTY).Id
        self.set(camera, "localToWorldMatrix", floats(1, 0, 0, 0, 0, 1, 0, 50, 0, 0, 1, 0, 0, 0, 0, 1))
        screen = self.stage.Instantiate(placed("Screen", position=(0, 50, 2), color=dict(r=1, g=1, b=1, a=1))).Id
        cover = self.primitive(position=(0, 50, 1))

        picture = io.BytesIO()
        Image.new("RGB", (4, 4), "blue").save(picture, "PNG")
        for image in (b"no image", picture.getvalue()):
            self.stage.SetMaterialTexture(lumo.SetMaterialTextureRequest(
                SceneNodeId=screen, TextureName="_MainTex", Jpg=image, DestroyCurrentTexture=True))
        self.stage.SetRendererEnabled(lumo.SetRendererEnabledRequest(SceneNodeId=cover, Enabled=False))
        # A parallel projection under which the screen fills the right half of the picture.
        projection = floats(1, 0, 0, 0.5, 0, 2, 0, 0, 0, 0, -0.1, 0, 0, 0, 0, 1)
        for value in (projection, floats(math.nan) * 16):
            self.stage.SetCameraProject(lumo.TransformMessage(Value=value))
        self.player.stop()

        with Image.open(screenshot) as view:
            left, right = (view.getpixel((view.width * x // 100, view.height // 2))[:3] for x in (45, 95))
        self.assertEqual(right, (0, 0, 255))
        self.assertNotEqual(left, right)


class DebugFieldsTest(StageCase):
    def setUp(self):
        self.start()
        self.debug = lumo_pb2_grpc.DebugServiceStub(self.channel)

    def listing(self):
        return {f"{field.Category}.{field.Name}": field.Value for field in self.debug.GetAllFields(EMPTY).Fields}

    def set_field(self, name, kind, text):
        category, name = name.split(".")
        self.debug.SetField(lumo.FieldInfo(Category=category, Name=name, Type=kind, Value=text))

    def test_the_listing_has_the_plain_settings_of_the_services_in_order(self):
        names = list(self.listing())
        self.assertEqual(names[:3], ["GameService.PlayerName", "AnchorService.BoundaryToggleTimeout",
                                     "RenderService.LogDroppedFrames"])
        self.assertEqual(names[-44::43], ["SkeletonConsumer.IgnoreIncomingSkeleton",
                                          "SkeletonConsumer.BoneColliderRadiusMultiplier"])
        self.assertEqual(len(names), 47)

        self.destroy(self.component(self.find("GameService"), "GameService"))
        self.assertEqual(list(self.listing()), names[1:])

    def test_a_field_is_set_from_its_text(self):
        for name, kind, text, listed in [
            ("GameService.PlayerName", "StringType", " Zoë ", " Zoë "),
            ("SkeletonConsumer.ShowModel", "BooleanType", " fALSE ", "False"),
            ("SkeletonConsumer.UniformScale", "Float32Type", "1,234.56789", "1234.568"),
            ("SkeletonConsumer.JointSize", "Float32Type", "1e-5", "1E-05"),
            ("SkeletonConsumer.ModelLayer", "Int32Type", "+7", "7"),
        ]:
            self.set_field(name, kind, text)
            self.assertEqual(self.listing()[name], listed)

    def test_anything_else_fails_and_changes_nothing(self):
        before = self.listing()
        for request in [
            ("SkeletonConsumer.ShowModel", "BooleanType", "yes"),
            ("SkeletonConsumer.UniformScale", "Int32Type", "2"),
            ("SkeletonConsumer.UniformScale", 9, "2"),
            ("SkeletonConsumer.UniformScale", -1, "2"),
            ("SkeletonConsumer.AutoScaleMode", "Int32Type", "1"),
            ("SkeletonConsumer.showModel", "BooleanType", "false"),
            ("ServiceManager.RunBralt", "BooleanType", "true"),
        ]:
            with self.subTest(request):
                detail = self.assert_fails(self.set_field, *request)
                if request[1] in (9, -1):
                    self.assertEqual(detail, f"Type {request[1]} is not a value of FieldTypeEnum.")
        self.assert_fails(self.debug.GetField, lumo.FieldInfo(Category="GameService", Name="PlayerName"))
        self.assertEqual(self.listing(), before)
