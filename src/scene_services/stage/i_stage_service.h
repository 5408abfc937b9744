#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/ref.h"
#include "host/values/byte_images.h"
#include "protocol/core.h"
#include "protocol/lumo_enums.h"

namespace Kivra::Stage::SDK {

/// A node or a component. It keeps its identity after the object has been destroyed.
using ObjectHandle = Engine::Ref<Engine::Object>;

/// The scene as remote controllers work on it. Main thread only.
///
/// An operation on a `sceneNode` throws when the handle is anything but a living node, and so does one that needs a
/// value which the request left out. The searches answer an empty handle when nothing matches.
class IStageService {
public:
    virtual ~IStageService() = default;

    /// The node of the main camera. Throws when there is none.
    virtual ObjectHandle MainCamera() const = 0;
    virtual bool IsDestroyed(const ObjectHandle& obj) const = 0;

    /// Copies the first blueprint of that name. The position and the rotation are in the world, the scale is local.
    virtual ObjectHandle Instantiate(const std::string& name, const Core::Vector3& position,
                                     const Core::Quaternion& rotation, const Core::Vector3& scale,
                                     const Core::Color& color, const ObjectHandle& parent) = 0;
    /// An active node by name or path, or else any node by its full path.
    virtual ObjectHandle FindSceneNode(const std::string& name) const = 0;
    virtual ObjectHandle FindAnchorSceneNode(const std::string& anchorId) const = 0;

    /// Destroys everything that this service has created.
    virtual void ClearInstances() = 0;
    /// Takes a component too. It is gone at once, since the caller's next request may arrive within this frame. Only
    /// the service host, and a node that holds it, last until the frame's end.
    virtual void Destroy(const ObjectHandle& sceneNode) = 0;

    virtual ObjectHandle NewSceneNode(const std::string& name) = 0;
    virtual std::string GetName(const ObjectHandle& sceneNode) const = 0;
    virtual void SetName(const ObjectHandle& sceneNode, const std::string& name) = 0;

    /// `primitiveType` is a PrimitiveType. Unlike Instantiate, this places relative to the parent.
    virtual ObjectHandle CreatePrimitive(int primitiveType, const std::string& name, const Core::Vector3& position,
                                         const Core::Quaternion& rotation, const Core::Vector3& scale,
                                         const Core::Color& color, const ObjectHandle& parent) = 0;
    /// Keeps the world pose. Throws when that would close a cycle.
    virtual void SetParent(const ObjectHandle& sceneNode, const ObjectHandle& parent) = 0;

    /// The node's own flag, whatever its ancestors' are.
    virtual bool GetActive(const ObjectHandle& sceneNode) const = 0;
    virtual bool SetActive(const ObjectHandle& sceneNode, bool active) = 0;
    virtual ObjectHandle GetComponent(const ObjectHandle& sceneNode, const std::string& componentType) const = 0;

    /// `type` is one value, not a set of bits; for anything else the answer is empty. Matrices go row by row.
    virtual std::vector<float> GetTransform(const ObjectHandle& sceneNode, TransformTypes type) const = 0;
    /// Throws for too few floats. Moving an anchor's visual makes the anchor forget its stored image. Here and in the
    /// projection, a value that is not finite gets an error line and is not applied.
    virtual void SetTranform(const ObjectHandle& sceneNode, TransformTypes type, std::span<const float> value) = 0;
    virtual void SetCameraProject(std::span<const float> projectionMatix) = 0;

    // These work on the node's own renderer, and on its own material or the one it shares. Without one they write an
    // error line and return.

    virtual void SetRendererEnable(const ObjectHandle& sceneNode, bool enabled) = 0;
    /// `jpg` is a JPEG or a PNG image.
    virtual void SetMaterialTexture(const ObjectHandle& sceneNode, const std::string& textureName, ByteSpan jpg,
                                    bool shared, bool destroyCurrentTexture) = 0;
    virtual void SetMaterialField(const ObjectHandle& sceneNode, const std::string& name,
                                  std::variant<std::int32_t, float> value, bool shared) = 0;
    virtual void SetMaterialColor(const ObjectHandle& sceneNode, const std::string& name, const Core::Color& color,
                                  bool shared) = 0;
    /// White without a material.
    virtual Core::Color GetMaterialColor(const ObjectHandle& sceneNode, const std::string& name, bool shared) = 0;
};

}  // namespace Kivra::Stage::SDK
