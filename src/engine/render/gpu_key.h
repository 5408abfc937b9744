#pragma once

#include <cstdint>
#include <memory>

namespace Kivra::Engine {

/// Ties what the graphics device holds for a mesh, a texture or a surface to the life of that object. The object
/// knows nothing of the device, so it can be made and dropped on any thread, and before a device exists.
class GpuKey {
public:
    GpuKey() = default;
    GpuKey(const GpuKey&) = delete;
    GpuKey& operator=(const GpuKey&) = delete;
    ~GpuKey();

    /// Expires with the key. No other key has its address for as long as it is kept.
    std::weak_ptr<const void> Watch() const { return _token; }
    const void* Address() const { return _token.get(); }

    /// How many keys have died. While that stands still, there is nothing to free.
    static std::uint64_t DeathCount();

private:
    std::shared_ptr<const void> _token = std::make_shared<char>();
};

}  // namespace Kivra::Engine
