#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "characters/consumer/web_streamer.h"
#include "characters/web/frame_sender.h"
#include "host/scene/singleton.h"

namespace Kivra::Stage::SDK::WebServers {

/// While it is enabled, streams the bones of the visible persons to a skeleton web server at the end of every frame.
/// A slow connection skips frames; see FrameSender for the framing.
///
/// A frame is one byte, the number of persons, and a block of BoneCount bones for each, in the order of
/// Person::RootBoneDFS. A bone is seven floats: its local position and rotation (x, y, z, w), mirrored along x into
/// the server's right-handed space. A block is cut or filled up with zeros, and only the first 255 persons fit.
class SkeletonWebStreamer final : public Singleton<SkeletonWebStreamer>, public IWebStreamer {
public:
    static constexpr std::size_t BoneCount = 93;
    static constexpr std::size_t ValuesPerPerson = BoneCount * 7;

    static void Describe(Engine::Members& members);

    // A change counts from the next attempt to connect.

    /// The key that the server expects first. It is never logged, and no remote caller reaches it by name.
    std::int64_t InitialValidationToken = 0x3142'4557'5256'494B;
    /// A name or an IPv4 address.
    std::string HostUri = "localhost";
    int Port = 13000;

    const std::string& GetHostUri() const override { return HostUri; }
    void SetHostUri(std::string host) override { HostUri = std::move(host); }

    /// The frame of this moment, valid until the next call. It allocates only for more persons than ever before. A
    /// person who has lost a bone is reported, and has zeros from that bone on.
    std::span<const std::byte> SerializeTransforms();

    /// For looking into a stream by hand: appends to SkeletonWebStreamer.txt in the current folder, and waits for the
    /// disk. Throws std::ios::failure.
    static void AppendToFile(std::string_view text);

private:
    void OnEnable() override;
    void OnDisable() override;

    Engine::Routine SerializationLoop();

    std::vector<std::byte> _buffer;
    std::optional<FrameSender> _sender;
};

}  // namespace Kivra::Stage::SDK::WebServers
