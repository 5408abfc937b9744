#pragma once

#include <string>
#include <vector>

#include "app/characters/loft.h"
#include "engine/scene/node.h"

namespace Kivra::App {

/// Collects the bones and the shapes of a skinned model. Everything is given in the model's space.
class SkinBuilder {
public:
    static constexpr int kNoParent = -1;

    /// Answers the bone's number. The first bone is the root; parents come before their children.
    int AddBone(std::string name, int parent, const Engine::Pose& pose);
    const Engine::Pose& PoseOf(int bone) const { return _bones.at(bone).Pose; }

    /// A shape that starts in a bone's frame and follows that bone.
    Loft LoftOn(int bone, int sides, const Engine::Color& color, float squareness = 0) const;
    void Add(const Loft& loft) { loft.AppendTo(_mesh); }

    /// Gives `model` the bones, a child "Skin" that draws the shapes, and a HumanoidBoneMap of the bones that are named
    /// after a role. Every length is multiplied by `scale`; no node is scaled.
    void Build(Engine::Node& model, float scale = 1) const;

private:
    struct Bone {
        std::string Name;
        int Parent;
        Engine::Pose Pose;
    };

    std::vector<Bone> _bones;
    Engine::MeshData _mesh;
};

/// At `from`, with y towards `to`, and z as near to `front` as that allows.
Engine::Pose PoseAlong(const Engine::Vec3& from, const Engine::Vec3& to, const Engine::Vec3& front = Engine::kForward);

}  // namespace Kivra::App
