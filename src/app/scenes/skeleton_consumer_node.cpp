#include "app/scenes/skeleton_consumer_node.h"

#include "app/characters/blueprints.h"
#include "characters/consumer/skeleton_consumer.h"
#include "engine/render/primitives.h"

namespace Kivra::App {

using namespace Engine;
using namespace Stage::SDK;

void AddSkeletonConsumer(Scene& scene) {
    Node& node = scene.CreateNode("SkeletonConsumer");
    auto& consumer = node.AddComponent<SkeletonConsumer>();
    for (const Ref<Node>& blueprint : CreateCharacterBlueprints(scene)) {
        consumer.CharacterBlueprints.push_back(blueprint->GetComponent<KivraCharacter>());
    }

    // With the defaults, a source no faster than our frame rate would never give birth, and one under 60 frames a
    // second would flicker.
    consumer.MinSkeletonUpdateBeforeBirth = 1;
    consumer.HidePersonMaxSeconds = 0.25f;

    // Two-sided, because whoever is tracked stands inside it.
    const MaterialPtr glass = Material::Unlit(consumer.JointColor.WithAlpha(0.15f));
    glass->IsDoubleSided = true;
    consumer.BoundsGO = CreatePrimitive(node, Primitive::Cube, glass);
    consumer.BoundsGO->SetName("Bounds");
    consumer.BoundsGO->SetActive(false);
}

}  // namespace Kivra::App
