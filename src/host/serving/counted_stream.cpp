#include "host/serving/counted_stream.h"

#include <stdexcept>

namespace Kivra::Stage::SDK {
namespace {

void WriteEndLine(const CountedStream& stream, const StreamEnd& end) {
    ILog& log = StageThread::Log();
    switch (end.Why) {
        case StreamEnd::Reason::Idle:
            log.Error(stream.IdleLine);
            [[fallthrough]];
        case StreamEnd::Reason::Completed:
            return log.Info(stream.ClosedLine);
        case StreamEnd::Reason::CallerGone:
        case StreamEnd::Reason::Failed:
            return log.Warning(stream.ClientSideLine);
        case StreamEnd::Reason::NotOpened:
            return log.Error(stream.FailurePrefix + MessageOf(end.Failure));
    }
}

}  // namespace

grpc::Status RefuseWithoutSource(const CountedStream& stream) {
    const auto failure = std::make_exception_ptr(std::runtime_error("The scene has no such service."));
    WriteEndLine(stream, {StreamEnd::Reason::NotOpened, failure});
    return ToStatus(failure);
}

Task<> StreamCount::Enter(const CountedStream& stream) {
    std::scoped_lock lock(_mutex);
    ++_count;
    if (stream.OnEnter) stream.OnEnter(_count);
    if (_count == 1) _started = StageThread::Invoke(stream.Start);
    return _started;
}

void StreamCount::Exit(const CountedStream& stream, const StreamEnd& end) {
    WriteEndLine(stream, end);
    std::scoped_lock lock(_mutex);
    --_count;
    if (stream.OnExit) stream.OnExit(_count);
    if (_count == 0) StageThread::Invoke(stream.Stop);
}

}  // namespace Kivra::Stage::SDK
