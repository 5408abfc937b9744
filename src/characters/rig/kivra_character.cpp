/*
 * Builds a solver from the model's bone map and skins, then feeds it tracked joint positions.
 * Awake fills Bones if need be and calls BuildSolver, which measures the pose that the model has
 * at that moment. Solve passes frames straight on once there is a solver; before that it keeps
 * just the latest, which Awake replays. The button queries stand apart from this and read only
 * MultiControllerInfo.
 */
#include "characters/rig/kivra_character.h"

#include <fmt/format.h>

#include <algorithm>

#include "characters/rig/character_validation.h"
#include "characters/rig/solver/skeleton_info.h"
#include "engine/core/log.h"
#include "engine/reflection/members.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace Kivra::Stage::SDK {

using namespace Engine;
using namespace Utilities::CharacterValidation;

namespace {

/// -1 when `node` is not among them.
int IndexOf(const std::vector<Ref<Node>>& nodes, const Ref<Node>& node) {
    const auto found = std::ranges::find(nodes, node);
    return found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin());
}

void RequireAllBones(const HumanoidBoneMap& map) {
    std::vector<std::string> missing;
    // Gathers all the gaps before throwing, so that one message names them together.
    for (const HumanBodyBones role : GetRequiredHumanBodyBones()) {
        if (!map.Bone(role)) missing.push_back(EnumName(role));
    }
    if (missing.empty()) return;
    throw std::runtime_error(fmt::format("Failed to locate all required bones on character!\nMissing bones: {}\n",
                                         fmt::join(missing, ", ")));
}

}  // namespace

void KivraCharacter::Describe(Members& members) {
    members.Field("LeftDeviceController", &KivraCharacter::LeftDeviceController);
    members.Field("RightDeviceController", &KivraCharacter::RightDeviceController);
    members.Stored(&KivraCharacter::_animator);
    members.Field("Bones", &KivraCharacter::Bones);
    members.Field("World", &KivraCharacter::World);
    members.Property("MoveLimbs", &KivraCharacter::MoveLimbs, &KivraCharacter::SetMoveLimbs);
}

// Both are defined here because destroying the unique_ptr needs the complete SkeletonInfo, which
// the header only declares.
KivraCharacter::KivraCharacter() = default;
KivraCharacter::~KivraCharacter() = default;

void KivraCharacter::Reset() {
    _animator = GetNode().GetComponent<HumanoidBoneMap>();
    Bones = CharacterBones::From(*_animator);
}

void KivraCharacter::Awake() {
    try {
        // Hips stands for the whole set: when it is empty, Bones are filled afresh from the map.
        if (!Bones.Hips) Reset();
        _skeletonInfo = BuildSolver();
    } catch (const NullReferenceError& error) {
        return Log::Warning(fmt::format("The character '{}' cannot be posed: {}", GetNode().Name(), error.what()));
    }
    // The exchange empties the store, and the vector it returns lives until Solve is done, so the
    // span stays valid.
    if (!_prevSkeletonData.empty()) Solve(std::exchange(_prevSkeletonData, {}));
}

std::unique_ptr<SkeletonInfo> KivraCharacter::BuildSolver() {
    // Has to come first, since GetBones also sets the _animator that GetBone reads below.
    const std::vector<Ref<Node>> bones = GetBones();
    std::vector<Mat4> bindPoses;
    std::vector<int> hierarchy;
    for (const Ref<Node>& bone : bones) {
        bindPoses.push_back(bone->LocalToWorld());
        // The topmost bone gets -1, as its parent is not in the list. Parents come before
        // children, which SkeletonInfo needs because it looks up a parent among the entries
        // already added: a plain chain of three gives -1, 0, 1.
        hierarchy.push_back(IndexOf(bones, bone->Parent()));
    }

    // Indexed by keypoint; a slot left at -1 gets no joint in the solver.
    std::vector<int> keypoints(KeypointsHelper::AllKeypoints.size(), -1);
    std::vector<Vec3> positions(keypoints.size(), kZero);
    for (const Keypoints key : KeypointsHelper::AllKeypoints) {
        const HumanBodyBones role = KeypointsHelper::ToHumanBodyBones(key);
        if (role == KeypointsHelper::UnknownBone) continue;
        // Also -1 for a role mapped to a node outside the list, such as an inactive one, so that
        // model is refused as well.
        const int index = IndexOf(bones, GetBone(role));
        if (index < 0) throw NullReferenceError(fmt::format("its skeleton has no {}.", EnumName(role)));
        keypoints[static_cast<std::size_t>(key)] = index;
        positions[static_cast<std::size_t>(key)] = TranslationOf(bindPoses[index]);
    }

    auto solver = std::make_unique<SkeletonInfo>(bones, bindPoses, hierarchy, keypoints);
    // Calibrates the joints that the constructor has just captured, so no bone may move between
    // the two steps.
    solver->Initialize(SkeletonData(positions));
    return solver;
}

bool KivraCharacter::ValidateCharacter() const {
    if (GetNode().IsBlueprint()) return false;
    try {
        RequireAllBones(GetValidHumanoidAnimator(*this));
        return true;
    } catch (const std::exception& error) {
        Log::Error("requested character failed validation!");
        Log::Error(error.what());
        return false;
    }
}

void KivraCharacter::Solve(std::span<const Vec3> positions) {
    // Even a frame that would only be kept needs the bone map; without it the frame is dropped.
    if (!_animator) return Log::Error("Failed in KivraCharacter.Solve(). Error: Animator is null.");
    const SkeletonData data(positions);
    if (_skeletonInfo) return _skeletonInfo->Solve(data);
    // Copied because a span does not own its positions. A newer frame replaces the older one;
    // there is no queue.
    _prevSkeletonData.assign(positions.begin(), positions.end());
}

bool KivraCharacter::MoveLimbs() const { return _skeletonInfo && _skeletonInfo->MoveLimbs; }

void KivraCharacter::SetMoveLimbs(bool move) {
    if (_skeletonInfo) _skeletonInfo->MoveLimbs = move;
}

Ref<Node> KivraCharacter::GetBone(HumanBodyBones role) const { return _animator ? _animator->Bone(role) : nullptr; }

std::vector<Ref<Node>> KivraCharacter::GetBones() {
    _animator = GetNode().GetComponent<HumanoidBoneMap>();
    const auto depthOf = [](Node& node) { return std::ranges::distance(node.Lineage()); };
    Ref<Node> topmost;
    for (const auto& skin : _animator->GetNode().FindComponents<SkinnedMeshRenderer>()) {
        const Ref<Node>& root = skin->RootBone;
        // Skins may have different root bones, and the one with the shortest lineage wins; on a
        // tie the first found stays.
        if (root && (!topmost || depthOf(*root) < depthOf(*topmost))) topmost = root;
    }
    if (!topmost) throw NullReferenceError("it has no skinned mesh with a root bone.");
    const NodeWalk bones = topmost->Subtree(Search::ActiveOnly);
    return {bones.begin(), bones.end()};
}

ControllerButtonStatus KivraCharacter::GetButtonStatus(ControllerButton button, bool isLeft) const {
    const std::vector<ButtonState> states = GetAllButtonStatus(isLeft);
    // If a button is listed twice, its first entry counts.
    const auto found = std::ranges::find(states, button, &ButtonState::first);
    return found == states.end() ? ControllerButtonStatus::Up : found->second;
}

std::vector<KivraCharacter::ButtonState> KivraCharacter::GetAllButtonStatus(bool isLeft) const {
    std::vector<ButtonState> states;
    if (!MultiControllerInfo) return states;
    // A controller that is absent reads as one without buttons.
    const auto& controller = isLeft ? MultiControllerInfo->leftcontroller() : MultiControllerInfo->rightcontroller();
    // The two lists are paired by index up to the end of the shorter: three buttons with two
    // statuses give two pairs.
    for (int i = 0; i < std::min(controller.buttons_size(), controller.buttonstatus_size()); ++i) {
        states.emplace_back(controller.buttons(i), controller.buttonstatus(i));
    }
    return states;
}

}  // namespace Kivra::Stage::SDK
