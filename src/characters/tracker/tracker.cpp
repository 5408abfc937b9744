/*
 * Reads two transform streams of one headset and keeps the newest matrix of each for other
 * threads. Run is the body of _thread and turns a failure into a log line. Follow looks up the
 * anchor and the camera, then has Stream read the anchor on a second thread and the camera on its
 * own. Both write _matrices under _mutex. The calls and streams share _stop, so one request ends
 * them all.
 */
#include "characters/tracker/tracker.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "host/dispatch/stage_thread.h"
#include "host/registry/device.h"
#include "host/transport/await_call.h"
#include "host/transport/read_stream.h"
#include "host/values/float_arrays.h"

namespace Kivra::Stage::SDK::Tracker {
namespace {

namespace Lumo = GRPC::Lumo;
using StageStub = Lumo::StageService::Stub;

Engine::Mat4 MatrixOf(const Lumo::TransformMessage& message) {
    const Engine::Mat4 matrix = ToMatrix4x4(ConvertToArray<float>(message.value()));
    // Throws before publish takes the lock, so a bad message leaves the last good matrix in place.
    if (!Engine::IsFinite(matrix)) throw std::invalid_argument("The matrix is not finite.");
    return matrix;
}

}  // namespace

// _thread is the last member, so the others exist before Run starts and outlast the join on
// destruction.
XRHeadsetTracker::Tracker::Tracker(std::shared_ptr<Clients::Device> device)
    : _device(std::move(device)), _thread([this] { Run(); }) {}

// The two matrices are copied together but arrive separately, so one may be newer than the other.
XRHeadsetTracker::Tracker::Matrices XRHeadsetTracker::Tracker::Latest() const {
    const std::scoped_lock lock(_mutex);
    return _matrices;
}

void XRHeadsetTracker::Tracker::Run() {
    try {
        Follow();
    } catch (const std::exception& failure) {
        StageThread::Log().Info(fmt::format("Error: {}, Stack: ", failure.what()));
    }
    StageThread::Log().Info(fmt::format("Tracker for {} stopped.", _device->Descriptor().name()));
}

void XRHeadsetTracker::Tracker::Follow() {
    const std::stop_token stop = _stop.get_token();
    const auto ids = AwaitCall(_device->AnchorClient(), &Lumo::AnchorService::Stub::GetAnchorIds, Core::Empty(), stop);
    if (ids.anchorids().empty()) throw std::runtime_error(_device->Descriptor().name() + " has no anchor");

    Core::AnchorRequest first;
    first.set_anchorid(ids.anchorids(0));
    const std::int64_t anchor = AwaitCall(_device->StageClient(), &StageStub::FindAnchorSceneNode, first, stop).id();
    const std::int64_t camera = AwaitCall(_device->StageClient(), &StageStub::GetMainCamera, Core::Empty(), stop).id();

    // Read in turns, the stream that happens to be the faster one would fall ever further behind.
    std::jthread anchorStream([&] { Stream(anchor, &Matrices::WorldToAnchor); });
    Stream(camera, &Matrices::CameraToWorld);
    // After the join neither stream can write _failure any more, so the next line reads it without
    // the lock.
    anchorStream.join();
    if (_failure) std::rethrow_exception(_failure);
}

void XRHeadsetTracker::Tracker::Stream(std::int64_t nodeId, Engine::Mat4 Matrices::*matrix) {
    Lumo::GetTransformRequest request;
    request.set_scenenodeid(nodeId);
    // The anchor is asked for the inverse direction, so that the two matrices can be multiplied to
    // lead from camera to anchor.
    request.set_type(matrix == &Matrices::WorldToAnchor ? TransformTypes::worldToLocalMatrix
                                                        : TransformTypes::localToWorldMatrix);
    const auto publish = [&](const Lumo::TransformMessage& message) {
        const Engine::Mat4 value = MatrixOf(message);
        const std::scoped_lock lock(_mutex);
        _matrices.*matrix = value;
    };

    std::exception_ptr failure;
    try {
        ThrowUnlessOk(ReadStream(_device->StageClient(), &StageStub::PrepareAsyncStreamTransform, request,
                                 _stop.get_token(), publish));
    } catch (...) {
        failure = std::current_exception();
    }
    // Only the stream that ends first records its outcome. Its Stop then cancels the other, whose
    // error is a mere consequence and is dropped. Stopping before recording could let that
    // cancellation be taken for the cause.
    if (const std::scoped_lock lock(_mutex); !std::exchange(_hasEnded, true)) _failure = failure;
    Stop();
}

}  // namespace Kivra::Stage::SDK::Tracker
