/*
 * Declares the scene service, a singleton that implements the remote operations on the engine's
 * nodes. Blueprints and DefaultMaterial feed the creating methods, and `_instances` is the record
 * from which ClearInstances works. Handles may refer to any engine object, so each operation
 * narrows its own to what it needs. The renderer and material lookups are static and depend on
 * nothing but the handle they are given.
 */
#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "host/scene/singleton.h"
#include "scene_services/stage/i_stage_service.h"

namespace Kivra::Stage::SDK {

/// Carries out the remote scene operations, and remembers what it has created.
class StageService final : public Singleton<StageService>, public IStageService {
public:
    static void Describe(Engine::Members& members);

    /// What Instantiate can copy, by name.
    std::vector<Engine::Ref<Engine::Node>> Blueprints;
    /// For the primitives; without one they start from the engine's default.
    Engine::MaterialPtr DefaultMaterial;

    ObjectHandle MainCamera() const override;
    // True for an empty handle as well as for a destroyed object. IsSet, which ObjectIdTable uses,
    // still holds for a destroyed one, so the two tests are not interchangeable.
    bool IsDestroyed(const ObjectHandle& obj) const override { return !obj; }
    ObjectHandle Instantiate(const std::string& name, const Core::Vector3& position, const Core::Quaternion& rotation,
                             const Core::Vector3& scale, const Core::Color& color, const ObjectHandle& parent) override;
    ObjectHandle FindSceneNode(const std::string& name) const override;
    ObjectHandle FindAnchorSceneNode(const std::string& anchorId) const override;
    void ClearInstances() override;
    void Destroy(const ObjectHandle& sceneNode) override;
    ObjectHandle NewSceneNode(const std::string& name) override;
    std::string GetName(const ObjectHandle& sceneNode) const override;
    void SetName(const ObjectHandle& sceneNode, const std::string& name) override;
    ObjectHandle CreatePrimitive(int primitiveType, const std::string& name, const Core::Vector3& position,
                                 const Core::Quaternion& rotation, const Core::Vector3& scale, const Core::Color& color,
                                 const ObjectHandle& parent) override;
    void SetParent(const ObjectHandle& sceneNode, const ObjectHandle& parent) override;
    bool GetActive(const ObjectHandle& sceneNode) const override;
    bool SetActive(const ObjectHandle& sceneNode, bool active) override;
    ObjectHandle GetComponent(const ObjectHandle& sceneNode, const std::string& componentType) const override;
    std::vector<float> GetTransform(const ObjectHandle& sceneNode, TransformTypes type) const override;
    void SetTranform(const ObjectHandle& sceneNode, TransformTypes type, std::span<const float> value) override;
    void SetCameraProject(std::span<const float> projectionMatix) override;

    void SetRendererEnable(const ObjectHandle& sceneNode, bool enabled) override;
    void SetMaterialTexture(const ObjectHandle& sceneNode, const std::string& textureName, ByteSpan jpg, bool shared,
                            bool destroyCurrentTexture) override;
    void SetMaterialField(const ObjectHandle& sceneNode, const std::string& name,
                          std::variant<std::int32_t, float> value, bool shared) override;
    void SetMaterialColor(const ObjectHandle& sceneNode, const std::string& name, const Core::Color& color,
                          bool shared) override;
    // Not const, unlike the other getters: with `shared` false, asking may make the renderer
    // create its own material.
    Core::Color GetMaterialColor(const ObjectHandle& sceneNode, const std::string& name, bool shared) override;

    /// None for a node without one, and for a handle that is no node.
    static Engine::Ref<Engine::Renderer> GetRenderer(const ObjectHandle& sceneNode);
    /// Null without a renderer. The renderer itself keeps its own material, which it makes on first use.
    static Engine::MaterialPtr GetMaterial(const ObjectHandle& sceneNode, bool shared);

private:
    void Update() override;

    // What the creating methods have made, oldest first. An entry can go dead before Update drops
    // it, so code that walks the list must expect that. Children that came with a copied blueprint
    // are not listed and go with their parent; nodes that were merely found are not listed either.
    std::vector<Engine::Ref<Engine::Node>> _instances;
};

}  // namespace Kivra::Stage::SDK
