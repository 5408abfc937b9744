/*
 * Turns requests about a scene node into calls on its renderer and that renderer's material. A
 * handle passes through GetRenderer and then GetMaterial, and either step gives null when the
 * node, the component or the material is absent. The callers test that one pointer, so a failed
 * lookup changes nothing in the scene and ends in an error log line that names the operation and
 * its arguments. The shared flag decides which of the renderer's two material accessors is used,
 * for reading as well as for writing.
 */
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/image/codec.h"
#include "host/conversions/protocol_values.h"
#include "protocol/json.h"
#include "scene_services/stage/stage_service.h"

namespace Kivra::Stage::SDK {
namespace {

using Engine::MaterialPtr;
using Engine::ToText;

/// A message that its request left out reads as the default instance.
std::string JsonOrNothing(const Core::Color& color) {
    // Compares addresses, not values: a color that was sent with all its fields at their defaults
    // is a different object and still prints as JSON.
    return &color == &Core::Color::default_instance() ? "" : ToJson(color);
}

}  // namespace

Engine::Ref<Engine::Renderer> StageService::GetRenderer(const ObjectHandle& sceneNode) {
    const auto node = sceneNode.As<Engine::Node>();
    return node ? node->GetComponent<Engine::Renderer>() : nullptr;
}

MaterialPtr StageService::GetMaterial(const ObjectHandle& sceneNode, bool shared) {
    const auto renderer = GetRenderer(sceneNode);
    if (!renderer) return nullptr;
    return shared ? renderer->SharedMaterial() : renderer->OwnMaterial();
}

void StageService::SetRendererEnable(const ObjectHandle& sceneNode, bool enabled) {
    // Returning the void call ends the function here, so the log line below is reached only when
    // there is no renderer.
    if (const auto renderer = GetRenderer(sceneNode)) return renderer->SetEnabled(enabled);
    Engine::Log::Error(fmt::format("Cannot SetRendererEnable({}). Renderer is null.", ToText(enabled)));
}

void StageService::SetMaterialTexture(const ObjectHandle& sceneNode, const std::string& textureName, ByteSpan jpg,
                                      bool shared, bool destroyCurrentTexture) {
    const MaterialPtr material = GetMaterial(sceneNode, shared);
    if (!material)
        return Engine::Log::Error(fmt::format("Cannot SetMaterialTexture({}). Material is null.", textureName));

    // Bytes that cannot be decoded do not stop the call: the error is logged and an empty image
    // takes the place of the old texture.
    std::optional<Engine::Image> image = Engine::DecodeImage(jpg);
    if (!image) {
        Engine::Log::Error(
            fmt::format("SetMaterialTexture({}) got no JPEG or PNG image; the texture is blank.", textureName));
    }
    // Has to be read before SetTexture, because afterwards the slot already holds the new texture
    // and the old one could no longer be emptied.
    const Engine::TexturePtr previous = material->GetTexture(textureName);
    material->SetTexture(textureName, std::make_shared<Engine::Texture>(std::move(image).value_or(Engine::Image())));
    // A texture goes with its last user anyway. Destroying it also takes it from the materials that still use it.
    if (destroyCurrentTexture && previous) previous->Edit() = {};
}

void StageService::SetMaterialField(const ObjectHandle& sceneNode, const std::string& name,
                                    std::variant<std::int32_t, float> value, bool shared) {
    const MaterialPtr material = GetMaterial(sceneNode, shared);
    if (!material) return Engine::Log::Error(fmt::format("Cannot SetMaterialField({}). Material is null.", name));
    // The variant holds either a float or an integer, so once the float case has returned,
    // std::get on the integer cannot throw.
    if (const auto* number = std::get_if<float>(&value)) return material->SetFloat(name, *number);
    material->SetInt(name, std::get<std::int32_t>(value));
}

void StageService::SetMaterialColor(const ObjectHandle& sceneNode, const std::string& name, const Core::Color& color,
                                    bool shared) {
    if (const MaterialPtr material = GetMaterial(sceneNode, shared)) return material->SetColor(name, ToStage(color));
    Engine::Log::Error(fmt::format("Cannot SetMaterialColor({}, {}, {}). Material is null.", name, JsonOrNothing(color),
                                   ToText(shared)));
}

Core::Color StageService::GetMaterialColor(const ObjectHandle& sceneNode, const std::string& name, bool shared) {
    if (const MaterialPtr material = GetMaterial(sceneNode, shared)) return ToCore(material->GetColor(name));
    Engine::Log::Error(fmt::format("Cannot GetMaterialColor({}, {}). Material is null.", name, ToText(shared)));
    // A caller cannot tell this white from a material that really is white; the log line is the
    // sign that the lookup failed.
    return ToCore(Engine::kWhite);
}

}  // namespace Kivra::Stage::SDK
