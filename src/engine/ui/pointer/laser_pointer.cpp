/*
 * Draws a pointer's ray as a beam with a dot at its end. AddLaserPointer builds both parts and
 * links them to the component; Show then places and toggles whichever of the two is set, each time
 * it is called.
 */
#include "engine/ui/pointer/laser_pointer.h"

#include "engine/reflection/members.h"
#include "engine/render/primitives.h"

namespace Kivra::Engine {
namespace {

constexpr Color kBeamColor{0.55f, 0.80f, 1};
constexpr float kBeamWidth = 0.002f;
constexpr float kDotDiameter = 0.008f;

}  // namespace

void LaserPointer::Describe(Members& members) {
    members.Field("Behaviour", &LaserPointer::Behaviour);
    members.Field("MaxLength", &LaserPointer::MaxLength);
    members.Field("Beam", &LaserPointer::Beam);
    members.Field("Dot", &LaserPointer::Dot);
}

void LaserPointer::Show(const std::optional<Ray>& ray, std::optional<float> hitDistance) {
    // A hit ends the beam at its distance, a miss at MaxLength. Without a ray the end is a mere
    // placeholder, since both parts are hidden then.
    const Vec3 end = ray ? ray->Origin + ray->Direction * hitDistance.value_or(MaxLength) : kZero;
    if (Dot) {
        Dot->SetActive(ray && hitDistance);
        Dot->SetPosition(end);
    }
    if (Beam) {
        const bool isLit =
            Behaviour == BeamBehaviour::On || (Behaviour == BeamBehaviour::OnWhenHitTarget && hitDistance);
        // The beam follows Behaviour, while the dot above needs only a ray and a hit.
        Beam->SetEnabled(ray && isLit);
        if (ray) Beam->Points = {ray->Origin, end};
    }
}

LaserPointer& AddLaserPointer(Node& node) {
    LineRenderer& beam = node.AddComponent<LineRenderer>();
    beam.SetSharedMaterial(Material::Unlit(kBeamColor));
    beam.Width = kBeamWidth;
    beam.EndColor = kWhite.WithAlpha(0.35f);

    Node& dot = CreatePrimitive(node, Primitive::Sphere, Material::Unlit(kWhite));
    dot.SetName("Dot");
    dot.SetLocalScale(Vec3(kDotDiameter));
    // Stays hidden until Show reports a hit.
    dot.SetActive(false);

    LaserPointer& laser = node.AddComponent<LaserPointer>();
    laser.Beam = beam;
    laser.Dot = dot;
    return laser;
}

}  // namespace Kivra::Engine
