/*
 * Builds the characters as blueprints in a scene, from constant designs that hold only proportions
 * and colours. Every one passes through CreateCharacter, which makes the body first and then adds
 * the character component; the fitted and invisible kinds change the finished model afterwards.
 */
#include "app/characters/blueprints.h"

#include "app/characters/mannequin.h"
#include "characters/rig/auto_scale_override.h"
#include "characters/rig/kivra_character.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace Kivra::App {

using namespace Engine;

namespace {

// Gives colours only, so the build and hairstyle are the defaults of MannequinDesign, as are any
// fields that the other designs leave out.
constexpr MannequinDesign kMilo{
    .Skin = {0.91f, 0.73f, 0.58f},
    .Hair = {0.33f, 0.21f, 0.13f},
    .Top = {0.13f, 0.58f, 0.66f},
    .Trousers = {0.20f, 0.25f, 0.38f},
    .Accent = {0.96f, 0.62f, 0.20f},
};

constexpr MannequinDesign kVera{
    .Build = {.Height = 1.66f, .Shoulders = 0.9f, .Hips = 1.06f, .Torso = 0.96f, .Legs = 1.03f},
    .Chest = 1.02f,
    .Waist = 0.84f,
    .Limbs = 0.9f,
    .Hairstyle = Hairstyle::Bun,
    .Skin = {0.78f, 0.56f, 0.40f},
    .Hair = {0.15f, 0.11f, 0.11f},
    .Top = {0.89f, 0.30f, 0.33f},
    .Trousers = {0.31f, 0.22f, 0.36f},
    .Accent = {0.98f, 0.86f, 0.62f},
};

constexpr MannequinDesign kBruno{
    .Build = {.Height = 1.86f, .Shoulders = 1.13f, .Hips = 1.06f},
    .Chest = 1.16f,
    .Waist = 1.16f,
    .Limbs = 1.16f,
    .Head = 0.98f,
    .Skin = {0.56f, 0.38f, 0.27f},
    .Hair = {0.12f, 0.10f, 0.10f},
    .Top = {0.95f, 0.74f, 0.20f},
    .Trousers = {0.27f, 0.38f, 0.29f},
    .Accent = {0.24f, 0.22f, 0.22f},
};

constexpr MannequinDesign kPippa{
    .Build = {.Height = 1.42f, .Shoulders = 0.92f, .Hips = 0.97f, .Arms = 0.97f, .Legs = 0.96f},
    .Chest = 0.9f,
    .Waist = 0.96f,
    .Limbs = 0.93f,
    .Head = 1.17f,
    .Hairstyle = Hairstyle::Bunches,
    .Skin = {0.97f, 0.82f, 0.71f},
    .Hair = {0.78f, 0.36f, 0.14f},
    .Top = {0.56f, 0.44f, 0.85f},
    .Trousers = {0.29f, 0.50f, 0.75f},
    .Accent = {0.45f, 0.85f, 0.62f},
};

Node& CreateCharacter(Scene& scene, const std::string& name, const MannequinDesign& design) {
    Node& model = scene.CreateBlueprint(name + " (Tavro)");
    BuildMannequin(model, design);
    // Reset runs once the mannequin is complete, so it meets a model that already has its body.
    // Keep this after BuildMannequin.
    model.AddComponent<Stage::SDK::KivraCharacter>().Reset();
    return model;
}

/// For a figure far from the usual height, which would otherwise hover over most visitors' feet or sink below them.
Node& CreateFittedCharacter(Scene& scene, const std::string& name, const MannequinDesign& design) {
    Node& model = CreateCharacter(scene, name, design);
    model.AddComponent<Stage::SDK::AutoScaleOverride>();
    return model;
}

Node& CreateInvisibleCharacter(Scene& scene) {
    Node& model = CreateCharacter(scene, "Invisible", {});
    // The body is built as usual and only its material is replaced, so bones and components match
    // those of a visible character.
    model.FindComponent<SkinnedMeshRenderer>()->SetSharedMaterial(Material::Lit(kClear));
    return model;
}

}  // namespace

// The order is part of the contract: callers may count on the adult of usual height being first
// and the invisible one last. A braced list is evaluated from left to right, so the blueprints are
// also created in this order.
std::vector<Ref<Node>> CreateCharacterBlueprints(Scene& scene) {
    return {CreateCharacter(scene, "Milo", kMilo), CreateCharacter(scene, "Vera", kVera),
            CreateFittedCharacter(scene, "Bruno", kBruno), CreateFittedCharacter(scene, "Pippa", kPippa),
            CreateInvisibleCharacter(scene)};
}

}  // namespace Kivra::App
