#include "scene_services/stage/stage_service.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/scene.h"

namespace Kivra::Stage::SDK {
namespace {

// A quick controller gets several calls into one frame, so no frame passes here.
TEST(SceneOperations, WhatHasBeenDestroyedIsGoneForTheNextCall) {
    Engine::Scene scene;
    auto& stage = scene.CreateNode("Stage").AddComponent<StageService>();

    const ObjectHandle cleared = stage.NewSceneNode("Prop");
    stage.SetParent(stage.NewSceneNode("Part"), cleared);
    stage.ClearInstances();
    EXPECT_TRUE(stage.IsDestroyed(cleared));

    stage.Destroy(stage.NewSceneNode("Prop"));
    const ObjectHandle successor = stage.NewSceneNode("Prop");
    EXPECT_EQ(stage.FindSceneNode("Prop"), successor);

    const ObjectHandle camera = Engine::CreateMainCamera(scene, Engine::kZero).GetNode();
    stage.Destroy(stage.GetComponent(camera, "Camera"));
    EXPECT_FALSE(stage.GetComponent(camera, "Camera").IsSet());
    EXPECT_THROW(stage.MainCamera(), Engine::NullReferenceError);
}

}  // namespace
}  // namespace Kivra::Stage::SDK
