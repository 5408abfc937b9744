/*
 * Reads the streams one after another and parses their blocks on other threads, while the reading
 * thread collects the results in block order, so that line numbers and keyframe order hold.
 * Collected keyframes go into one timeline, tagged with the source of their stream, which is
 * sorted once after the last stream. ParseAsync runs all of this on a further thread and passes
 * the result or the exception through a future.
 */
#include "characters/playback/timeline/keyframe_parser.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <deque>

#include "characters/playback/timeline/keyframe_text.h"
#include "characters/playback/timeline/text_block_reader.h"
#include "engine/core/log.h"

namespace Kivra::Stage::SDK::Playback::KeyframeParser {
namespace {

namespace Log = Engine::Log;

/// A file that is no keyframe text at all would otherwise flood the log.
constexpr std::int64_t kMaxLoggedFaults = 100;

/// The state of one Parse.
class Reading {
public:
    // The estimate is at least 1 because the progress divides by it: 1000 bytes give 1000 / 1700 =
    // 0. The token and the callback are held by reference and must outlive this object.
    Reading(std::int64_t length, const std::stop_token& token, const OnProgress& onProgress)
        : _estimatedFrames(std::max<std::int64_t>(1, EstimateKeyframeCount(length))),
          _token(token),
          _onProgress(onProgress) {}

    void Read(std::istream& stream, std::shared_ptr<const IKeyframeSource> source) {
        // Eight processors give 4. Without the lower bound, a single processor or an unknown
        // count, reported as 0, would give 0, and the loop would collect from an empty queue.
        const std::size_t workerCount = std::max(1u, std::thread::hardware_concurrency() / 2);
        _source = std::move(source);
        _linesOfStream = 0;
        ++_streamNumber;

        TextBlockReader reader(stream);
        for (std::string block; !(block = reader.Next()).empty();) {
            ThrowIfCancelled();
            if (_parsing.size() == workerCount) CollectOldest();
            // The block moves into the task, because ParseLines only views the text it is given.
            _parsing.push_back(std::async(std::launch::async, [text = std::move(block)] { return ParseLines(text); }));
        }
        while (!_parsing.empty()) CollectOldest();
    }

    Timeline Finish() {
        // Catches a cancel that came after the last block was read.
        ThrowIfCancelled();
        SortByDeltaTime(_keyframes);
        LogTotals();
        return std::move(_keyframes);
    }

private:
    using Clock = std::chrono::steady_clock;

    void ThrowIfCancelled() const {
        if (_token.stop_requested()) throw Cancelled();
    }

    void CollectOldest() {
        ParsedLines parsed = _parsing.front().get();
        _parsing.pop_front();
        for (const ParsedLines::Fault& fault : parsed.Faults) {
            // Faults past the limit are still counted: of 130, 100 are logged here and LogTotals
            // reports 30.
            if (++_faultCount > kMaxLoggedFaults) continue;
            Log::Error(fmt::format("Failed in lineConsumer. Error: Line {} of stream {} is skipped: {}.",
                                   _linesOfStream + fault.Line, _streamNumber, fault.Reason));
        }
        _linesOfStream += parsed.LineCount;
        _lineCount += parsed.LineCount;
        for (KeyframeCache& keyframe : parsed.Keyframes) _keyframes.emplace_back(std::move(keyframe)).Source = _source;
        if (_onProgress) _onProgress(static_cast<float>(_keyframes.size()) / static_cast<float>(_estimatedFrames));
    }

    void LogTotals() const {
        if (_faultCount > kMaxLoggedFaults) {
            Log::Error(fmt::format("Failed in lineConsumer. Error: {} more malformed lines are skipped.",
                                   _faultCount - kMaxLoggedFaults));
        }
        const std::int64_t count = std::ssize(_keyframes);
        const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - _start).count();
        // Blank lines are in neither of the first two counts: 10 lines with 1 blank and 2
        // malformed give 9, 7 and a total of 10.
        Log::Info(fmt::format("producer number of lines {}", count + _faultCount));
        Log::Info(fmt::format("consumer number of lines {}", count));
        Log::Info(fmt::format("consumer number of keyframes {} in {:.0f}ms with avg per frame: {:.4f}", count,
                              milliseconds, count > 0 ? milliseconds / static_cast<double>(count) : 0));
        Log::Info(fmt::format("total number of lines {}", _lineCount));
    }

    const Clock::time_point _start = Clock::now();
    const std::int64_t _estimatedFrames;
    const std::stop_token& _token;
    const OnProgress& _onProgress;

    std::shared_ptr<const IKeyframeSource> _source;
    int _streamNumber = 0;
    std::int64_t _linesOfStream = 0;
    std::int64_t _lineCount = 0;
    std::int64_t _faultCount = 0;
    Timeline _keyframes;
    /// Oldest first. Each waits for its thread when it is destroyed.
    std::deque<std::future<ParsedLines>> _parsing;
};

}  // namespace

std::int64_t LengthOf(const Streams& fileStreams) {
    std::int64_t length = 0;
    for (const auto& stream : fileStreams) {
        const std::streampos start = stream ? stream->tellg() : std::streampos(-1);
        if (start == std::streampos(-1)) continue;
        // Seeking to the end moves the stream, hence the seekg below. A failed seek gives -1,
        // which makes the difference negative and counts as 0.
        const std::streamoff left = stream->rdbuf()->pubseekoff(0, std::ios::end, std::ios::in) - start;
        stream->seekg(start);
        // A folder opens like a file, and claims the greatest size there is.
        length += std::clamp<std::int64_t>(left, 0, std::numeric_limits<std::int64_t>::max() - length);
    }
    return length;
}

Timeline Parse(Streams fileStreams, std::int64_t length, const std::stop_token& token, const OnProgress& onProgress,
               const Sources& sources) {
    Log::Info(fmt::format("Starting to parse file with {} characters", length));
    Reading reading(length, token, onProgress);
    for (std::size_t i = 0; i < fileStreams.size(); ++i) {
        // Owned by one pass of the loop, so a stream is destroyed before the next is read.
        const std::unique_ptr<std::istream> stream = std::move(fileStreams[i]);
        if (!stream) throw std::invalid_argument("A stream is missing.");
        reading.Read(*stream, i < sources.size() ? sources[i] : nullptr);
    }
    return reading.Finish();
}

ParseAsync::ParseAsync(Streams fileStreams, std::int64_t length, std::stop_token token, OnProgress onProgress,
                       Sources sources) {
    std::packaged_task<Timeline(std::stop_token)> parse(
        [streams = std::move(fileStreams), length, token = std::move(token), onProgress = std::move(onProgress),
         sources = std::move(sources)](const std::stop_token& destroyed) mutable {
            // Parse takes one token, but both the caller and the destructor of the jthread can ask
            // it to stop. A token that has fired already runs its callback at once.
            std::stop_source either;
            const auto cancel = [&either] { either.request_stop(); };
            const std::stop_callback byCaller(token, cancel);
            const std::stop_callback byOwner(destroyed, cancel);
            return Parse(std::move(streams), length, either.get_token(), onProgress, sources);
        });
    _result = parse.get_future();
    _thread = std::jthread(std::move(parse));
}

bool ParseAsync::IsDone() const { return _result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

}  // namespace Kivra::Stage::SDK::Playback::KeyframeParser
