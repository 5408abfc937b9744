#include "camera/recorder/video_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "camera/recorder/video_recorder.h"
#include "host/dispatch/sleep.h"
#include "host/dispatch/stage_thread.h"

namespace Kivra::Stage::SDK::CameraAdapters::Android {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kWaitingChunks = 11;
constexpr int kMinPacketSize = 1024;
constexpr int kMaxPacketSize = 200 << 20;
constexpr auto kTailPollInterval = 5ms;

/// A file that somebody else may still be writing. Failures are thrown.
class InputFile {
public:
    explicit InputFile(const std::string& path) : _file(std::fopen(path.c_str(), "rbe")) {
        if (!_file) throw std::system_error(errno, std::generic_category(), "Cannot open " + path);
    }

    /// Up to `size` bytes; none at the present end of the file.
    std::string Read(std::size_t size) {
        std::string chunk(size, '\0');
        std::clearerr(_file.get());
        chunk.resize(std::fread(chunk.data(), 1, size, _file.get()));
        if (std::ferror(_file.get())) throw std::system_error(errno, std::generic_category(), "Cannot read the file");
        return chunk;
    }

private:
    struct Close {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::unique_ptr<std::FILE, Close> _file;
};

struct Progress {
    std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
    std::uintmax_t BytesSent = 0;

    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count(); }
};

/// With commas between the thousands.
std::string Grouped(double value, int decimals) {
    std::string text = fmt::format("{:.{}f}", value, decimals);
    for (std::size_t end = std::min(text.find('.'), text.size()); end > 3; end -= 3) text.insert(end - 3, 1, ',');
    return text;
}

std::string Mebibytes(std::uintmax_t bytes, int decimals) { return Grouped(bytes / 1048576.0, decimals); }

void SendFile(const std::string& fileName, int packetSize, Progress& progress, Feed<std::string>& feed,
              const std::stop_token& stop) {
    InputFile file(fileName);
    const std::uintmax_t size = std::filesystem::file_size(fileName);
    const std::size_t packet =
        std::clamp<std::uintmax_t>(size, 1, std::clamp(packetSize, kMinPacketSize, kMaxPacketSize));
    for (std::string chunk = file.Read(packet); !chunk.empty(); chunk = file.Read(packet)) {
        const std::size_t length = chunk.size();
        if (!feed.WaitForRoom(stop) || !feed.Add(std::move(chunk))) throw std::runtime_error("The download was ended.");
        progress.BytesSent += length;
        VideoRecorder::Log(
            fmt::format("FileName: {} exported {}MB at {}.", fileName, Mebibytes(length, 3), progress.Seconds()));
    }
    if (progress.BytesSent < size) throw std::runtime_error("The file became shorter while it was read.");
    VideoRecorder::Log(fmt::format("FileName: {} succesfully sent {}MB in {} seconds.", fileName,
                                   Mebibytes(progress.BytesSent, 3), progress.Seconds()));
}

void FollowFile(const std::string& path, std::size_t chunkSize, const std::atomic<bool>& isFinished,
                Feed<std::string>& feed, const std::stop_token& stop) {
    InputFile file(path);
    while (feed.WaitForRoom(stop)) {
        // Asked before the read: only an end that is found after the writer has finished is the real one.
        const bool isWhole = isFinished;
        if (std::string chunk = file.Read(chunkSize); !chunk.empty()) {
            feed.Add(std::move(chunk));
        } else if (isWhole) {
            return;
        } else {
            SleepFor(stop, kTailPollInterval);
        }
    }
    throw std::runtime_error("The live tail was ended.");
}

}  // namespace

ChunkFeed VideoFiles::MakeFeed() { return MakeLosslessFeed<std::string>(kWaitingChunks); }

std::vector<std::string> VideoFiles::List() const {
    std::filesystem::create_directories(_folder);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(_folder)) {
        if (entry.path().native().ends_with(".mp4") && entry.is_regular_file()) files.push_back(entry.path());
    }
    std::ranges::sort(files);
    StageThread::Log().Info(fmt::format("Found {} files in {}", files.size(), _folder.native()));
    return files;
}

ChunkFeed VideoFiles::Download(std::string fileName, int packetSize) {
    ChunkFeed chunks = MakeFeed();
    StartReader(chunks, [this, fileName = std::move(fileName), packetSize](auto& feed, const auto& stop) {
        ReadFileLoop(fileName, packetSize, feed, stop);
    });
    return chunks;
}

void VideoFiles::Tail(std::string path, std::size_t chunkSize, Finished isFinished, ChunkFeed feed) {
    StartReader(std::move(feed),
                [path = std::move(path), chunkSize, isFinished = std::move(isFinished)](
                    auto& chunks, const auto& stop) { FollowFile(path, chunkSize, *isFinished, chunks, stop); });
}

void VideoFiles::StartReader(ChunkFeed feed, std::function<void(Feed<std::string>&, const std::stop_token&)> read) {
    std::scoped_lock lock(_mutex);
    _readers.remove_if([](const Reader& each) { return each.IsDone.load(); });
    Reader& reader = _readers.emplace_back();
    reader.Thread = std::jthread([&reader, feed = std::move(feed), read = std::move(read)](std::stop_token stop) {
        feed->CompleteAdding(RunNow([&] { read(*feed, stop); }).Failure());
        reader.IsDone = true;
    });
}

void VideoFiles::ReadFileLoop(const std::string& fileName, int packetSize, Feed<std::string>& feed,
                              const std::stop_token& stop) const {
    Progress progress;
    const auto logFailure = [&](std::string_view reason) {
        VideoRecorder::LogError(fmt::format("Failed sending file: {} ({}MB) in {} seconds. Exception: {}", fileName,
                                            Mebibytes(progress.BytesSent, 2), Grouped(progress.Seconds(), 2), reason),
                                "ReadFileLoop");
    };
    try {
        if (std::ranges::count(List(), fileName) == 0) return logFailure("There is no such recording.");
        SendFile(fileName, packetSize, progress, feed, stop);
    } catch (const std::exception& failure) {
        logFailure(failure.what());
        throw;
    }
}

}  // namespace Kivra::Stage::SDK::CameraAdapters::Android
