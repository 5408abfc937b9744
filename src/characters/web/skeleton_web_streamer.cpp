/*
 * Packs the visible persons into one binary frame at the end of each engine frame and leaves it to
 * a FrameSender. A frame is a count byte followed by one block of fixed size per person.
 * SerializationLoop drives this between OnEnable and OnDisable, and _sender must exist for as long
 * as it runs.
 */
#include "characters/web/skeleton_web_streamer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

#include "characters/consumer/skeleton_consumer.h"
#include "engine/reflection/members.h"

namespace Kivra::Stage::SDK::WebServers {
namespace {

using namespace Engine;

constexpr std::size_t kBytesPerPerson = SkeletonWebStreamer::ValuesPerPerson * sizeof(float);
// The largest count that the one leading byte can hold.
constexpr std::size_t kMaxPersons = 255;

void WriteBones(const Person::Nodes& bones, std::byte* block) {
    for (const Ref<Node>& bone : std::span(bones).first(std::min(bones.size(), SkeletonWebStreamer::BoneCount))) {
        const Node& node = *bone;
        const Vec3& p = node.LocalPosition();
        const Quat& r = node.LocalRotation();
        // Mirrors the x axis, which also flips the y and z parts of the rotation: position (1, 2,
        // 3) with rotation (0.1, 0.2, 0.3, 0.9) becomes -1, 2, 3, 0.1, -0.2, -0.3, 0.9.
        const std::array values{-p.x, p.y, p.z, r.x, -r.y, -r.z, r.w};
        std::memcpy(block, values.data(), sizeof values);
        block += sizeof values;
    }
}

}  // namespace

void SkeletonWebStreamer::Describe(Members& members) {
    members.Field("InitialValidationToken", &SkeletonWebStreamer::InitialValidationToken, Access::Local);
    members.Field("HostUri", &SkeletonWebStreamer::HostUri);
    members.Field("Port", &SkeletonWebStreamer::Port);
}

// The span views _buffer and holds until the next call. Without a consumer the frame is a single
// zero byte.
std::span<const std::byte> SkeletonWebStreamer::SerializeTransforms() {
    _buffer.assign(1, std::byte{0});
    const Ref<SkeletonConsumer> consumer = SkeletonConsumer::Instance();
    if (!consumer) return _buffer;

    std::size_t count = 0;
    for (const auto& person : consumer->Persons()) {
        if (!person->IsModelVisible()) continue;
        // New bytes are zero, so bones that a person lacks stay zero. Resizing may move the
        // buffer, so the block's address is taken afterwards.
        _buffer.resize(_buffer.size() + kBytesPerPerson);
        try {
            WriteBones(person->RootBoneDFS(), &_buffer[1 + count * kBytesPerPerson]);
        } catch (const NullReferenceError& failure) {
            // A missing bone ends this block early, but the person still counts, which keeps later
            // blocks in step.
            LogError(fmt::format("Exception: {}", failure.what()));
        }
        if (++count == kMaxPersons) break;
    }
    _buffer[0] = static_cast<std::byte>(count);
    return _buffer;
}

void SkeletonWebStreamer::AppendToFile(std::string_view text) {
    std::ofstream file("SkeletonWebStreamer.txt", std::ios::app);
    // Throws at once if the file did not open, because the fail bit is already set.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file << text << std::flush;
}

void SkeletonWebStreamer::OnEnable() {
    _sender.emplace(FrameSender::Server{HostUri, Port, InitialValidationToken});
    StartRoutine(SerializationLoop());
}

void SkeletonWebStreamer::OnDisable() {
    // Stopped before the reset, because the loop uses _sender without testing it.
    StopAllRoutines();
    _sender.reset();
}

Routine SkeletonWebStreamer::SerializationLoop() {
    while (true) {
        // Repeated each frame so that edited settings reach the sender.
        _sender->SetServer(HostUri, Port, InitialValidationToken);
        _sender->Post(SerializeTransforms());
        co_await EndOfFrame{};
    }
}

}  // namespace Kivra::Stage::SDK::WebServers
