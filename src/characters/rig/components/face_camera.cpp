/*
 * Aims at the camera's x and z but at the node's own height, so the node turns without tilting.
 */
#include "characters/rig/components/face_camera.h"

#include "engine/reflection/members.h"
#include "engine/scene/node.h"

namespace Kivra::Stage::SDK::Components {

void FaceCamera::Describe(Engine::Members& members) { members.Field("Camera", &FaceCamera::Camera); }

void FaceCamera::Update() {
    // Tried on later updates too, until a main camera turns up.
    if (!Camera) Camera = Engine::Camera::Main(GetScene());
    if (!Camera) return;
    const Engine::Vec3 eye = Camera->GetNode().Position();
    GetNode().LookAt({eye.x, GetNode().Position().y, eye.z});
}

}  // namespace Kivra::Stage::SDK::Components
