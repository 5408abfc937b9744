/*
 * Turns the motion of one skinned rig into curves, and the curves into a clip. StartRecording
 * lists the bones in _joints, FixedUpdate adds a key to their curves on each fixed step while
 * IsRecording is set, and StopRecording builds _clip from them. A filled _joints is the sign that
 * a start has succeeded. It outlives the stop, so a second stop builds the clip again from the
 * same curves.
 */
#include "characters/takes/animation_recorder.h"

#include <fmt/chrono.h>

#include <ctime>

#include "engine/core/log.h"
#include "engine/reflection/members.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "host/scene/component_extensions.h"
#include "host/scene/transform_extensions.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

namespace {

void AddKeys(std::span<FloatCurve> curves, float time, const Vec4& value) {
    for (int i = 0; i < std::ssize(curves); ++i) curves[i].AddKey({time, value[i]});
}

// The index picks the letter: the second curve of "localPosition." is stored as "localPosition.y".
void SetCurves(AnimationClip& clip, const std::string& path, const std::string& property,
               std::span<const FloatCurve> curves) {
    for (std::size_t i = 0; i < curves.size(); ++i) clip.SetCurve(path, property + "xyzw"[i], curves[i]);
}

}  // namespace

void AnimationRecorder::Describe(Members& members) {
    members.Field("Root", &AnimationRecorder::Root);
    members.Field("IsRecording", &AnimationRecorder::IsRecording);
    members.Field("Speed", &AnimationRecorder::Speed);
    members.Field("DiscontinuityThreshold", &AnimationRecorder::DiscontinuityThreshold);
}

void AnimationRecorder::StartRecording() {
    const auto skin = Model().FindComponent<SkinnedMeshRenderer>();
    // Tested before any recording state changes, so a refused start leaves earlier curves alone.
    // GetPath relies on the bones being inside the model.
    if (!skin || !skin->RootBone || !skin->RootBone->IsInside(Model())) {
        return Log::Error(
            fmt::format("Failed in AnimationRecorder.StartRecording. Error: '{}' has no skinned rig.", Model().Name()));
    }
    IsRecording = true;
    _startTime = Time().Now;
    _animPath =
        fmt::format("Assets/ExportedFBX/Animations/Anim_{:%Y-%m-%d_%H-%M-%S}.anim", fmt::localtime(std::time(nullptr)));
    _rootPosCurves = {};
    _joints.clear();
    for (Node& node : DFS(*skin->RootBone)) _joints.push_back({node, GetPath(node)});
}

void AnimationRecorder::StopRecording() {
    if (_joints.empty()) return;
    IsRecording = false;
    AnimationClip& clip = _clip.emplace();
    SetCurves(clip, _joints.front().Path, "localPosition.", _rootPosCurves);
    for (const Joint& joint : _joints) SetCurves(clip, joint.Path, "localRotation.", joint.Rotation);
    Log::Info("Saving animation to: " + _animPath);
}

// The model is answered apart, because substr(1) throws on an empty string.
std::string AnimationRecorder::GetPath(Node& t) {
    return &t == &Model() ? std::string() : GetRelativePath(t, Model()).substr(1);
}

void AnimationRecorder::FixedUpdate() {
    if (!IsRecording || _joints.empty()) return;
    // With Speed at 2, a sample taken 3 seconds after the start is keyed at 1.5.
    const float time = static_cast<float>(Time().Now - _startTime) / Speed;
    if (const Ref<Node>& root = _joints.front().Node) AddKeys(_rootPosCurves, time, {root->LocalPosition(), 0});
    for (Joint& joint : _joints) {
        // A bone destroyed during the take keeps its earlier keys and gets no more, while the
        // others go on.
        if (!joint.Node) continue;
        const Quat& q = joint.Node->LocalRotation();
        AddKeys(joint.Rotation, time, {q.x, q.y, q.z, q.w});
    }
}

Node& AnimationRecorder::Model() {
    if (!Root) Root = GetNode();
    return *Root;
}

}  // namespace Kivra::Stage::SDK
