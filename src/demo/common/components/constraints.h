#pragma once

#include "engine/scene/node.h"

// Components that make their node follow another, in every update. Without a source they do nothing.
namespace Kivra::Constraints {

enum class VectorConstraints { None = 0, X = 1, Y = 2, Z = 4, Everything = 7 };
enum class TransformConstraints { None = 0, Position = 1, Rotation = 2, Scale = 4, Everything = 7 };
constexpr bool IsFlagEnum(VectorConstraints) { return true; }
constexpr bool IsFlagEnum(TransformConstraints) { return true; }

template <class Flags>
concept ConstraintFlags = std::same_as<Flags, VectorConstraints> || std::same_as<Flags, TransformConstraints>;

template <ConstraintFlags Flags>
constexpr Flags operator|(Flags a, Flags b) {
    return static_cast<Flags>(static_cast<int>(a) | static_cast<int>(b));
}

/// True when the two share a flag.
template <ConstraintFlags Flags>
constexpr bool Contains(Flags current, Flags other) {
    return (static_cast<int>(current) & static_cast<int>(other)) != 0;
}

/// The base of the constraints that copy some axes of one vector and keep the others.
class VectorConstraint : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    Engine::Ref<Engine::Node> Source;
    VectorConstraints Target = VectorConstraints::Everything;

protected:
    Engine::Vec3 Mix(const Engine::Vec3& own, const Engine::Vec3& source) const;
};

/// In the world.
class ConstrainPosition final : public VectorConstraint {
    void Update() override;
};

/// By the Euler angles in the world.
class ConstrainRotation final : public VectorConstraint {
    void Update() override;
};

/// By the local scales.
class ConstrainScale final : public VectorConstraint {
    void Update() override;
};

/// Copies the world position, the world rotation and the local scale, each whole or not at all.
class ConstrainTransform final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    /// These two also say so in the log.
    ConstrainTransform& SetType(TransformConstraints value);
    ConstrainTransform& SetTarget(Engine::Node& target);

    Engine::Ref<Engine::Node> Source;
    TransformConstraints Target = TransformConstraints::Everything;

private:
    void Update() override;
};

/// Follows the first anchor's position and rotation, and stays where it is while there is no anchor.
class ConstrainToWorldAnchor final : public Engine::Component {
    void Awake() override;
    void Update() override;

    Engine::Ref<ConstrainTransform> _constraint;
};

/// Turns the forward axis to the target, upright.
class LookAtTarget final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    Engine::Ref<Engine::Node> Target;

private:
    void Update() override;
};

}  // namespace Kivra::Constraints
