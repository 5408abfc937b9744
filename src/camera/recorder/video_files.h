#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "camera/recorder/i_video_recorder.h"

namespace Kivra::Stage::SDK::CameraAdapters::Android {

/// The folder of the recordings, and the threads that read them into feeds. A reader ends with its file, when its feed
/// is closed or completed, and with this object. Safe from any thread.
class VideoFiles {
public:
    /// Becomes true once nothing more will be written to a file.
    using Finished = std::shared_ptr<std::atomic<bool>>;

    explicit VideoFiles(std::filesystem::path folder) : _folder(std::move(folder)) {}

    /// A feed of the size that the readers should have.
    static ChunkFeed MakeFeed();

    /// The full paths of the "*.mp4" files, sorted. A missing folder is created.
    std::vector<std::string> List() const;

    /// See IVideoRecorder::DownloadFile. `packetSize` is kept between 1 KiB and 200 MiB.
    ChunkFeed Download(std::string fileName, int packetSize);

    /// Follows a growing file from its first byte, and completes `feed` after its last.
    void Tail(std::string path, std::size_t chunkSize, Finished isFinished, ChunkFeed feed);

private:
    struct Reader {
        std::atomic<bool> IsDone = false;
        std::jthread Thread;
    };

    /// Completes `feed` when `read` ends, with the failure that it throws.
    void StartReader(ChunkFeed feed, std::function<void(Feed<std::string>&, const std::stop_token&)> read);
    void ReadFileLoop(const std::string& fileName, int packetSize, Feed<std::string>& feed,
                      const std::stop_token& stop) const;

    const std::filesystem::path _folder;
    std::mutex _mutex;
    std::list<Reader> _readers;
};

}  // namespace Kivra::Stage::SDK::CameraAdapters::Android
