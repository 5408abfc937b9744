#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "camera/android/native_camera.h"
#include "camera/i_camera_service.h"
#include "engine/reflection/class_of.h"

namespace Kivra::Stage::SDK::CameraAdapters::Android {

/// The characteristics of camera "0", whichever camera records. Each reading asks the plugin.
class CameraCharacteristics final : public ICameraCharacteristics {
public:
    static void Describe(Engine::Members& members);

    explicit CameraCharacteristics(std::shared_ptr<const NativeCamera> camera) : _camera(std::move(camera)) {}

    const Engine::ClassInfo& Class() const override { return Engine::ClassOf<CameraCharacteristics>(); }

    /// Nothing for one that the camera does not have.
    template <class T>
    std::optional<T> Get(std::string_view name) const {
        return _camera->GetCharacteristic<T>(name);
    }

private:
    std::shared_ptr<const NativeCamera> _camera;
};

}  // namespace Kivra::Stage::SDK::CameraAdapters::Android
