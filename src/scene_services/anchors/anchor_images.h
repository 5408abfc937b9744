#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/routine.h"
#include "host/dispatch/feed_source.h"
#include "scene_services/anchors/i_anchor_service.h"

// No platform anchor is ever saved or read. Images stand in for them, at a real export's size and pace, so that
// controllers can exercise their transfers.
namespace Kivra::Stage::SDK {

/// 16 MiB in which byte i is i mod 255. Made on first use, and shared by all anchors that are created on the device.
const std::shared_ptr<const AnchorImage>& PlaceholderAnchorImage();

/// Adds the image to `chunks`, 1 MiB after each 0.4 s, and completes the feed. Gives up when the feed is closed.
Engine::Routine StartFakeDownload(std::string id, std::shared_ptr<const AnchorImage> image,
                                  FeedSource<AnchorImage> chunks);

/// The log lines of one transfer, timed from construction. Sizes are in bytes.
class TransferLog {
public:
    explicit TransferLog(std::string id) : _id(std::move(id)) {}

    void Exported(std::size_t chunkSize) const;
    void Downloaded(std::size_t imageSize) const;
    void DownloadFailed(std::size_t lastChunkSize, std::string_view reason) const;
    void Uploaded(std::size_t imageSize) const;

private:
    double Elapsed() const;

    std::string _id;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

}  // namespace Kivra::Stage::SDK
