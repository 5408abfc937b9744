#include "scene_services/anchors/anchor_images.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace Kivra::Stage::SDK {
namespace {

constexpr std::size_t kMebibyte = 1 << 20;
constexpr std::size_t kPlaceholderSize = 16 * kMebibyte;
constexpr std::size_t kPlaceholderPeriod = 255;
constexpr std::size_t kChunkSize = kMebibyte;
constexpr float kChunkInterval = 0.4f;

AnchorImage GenerateFakeBytes() {
    AnchorImage bytes(kPlaceholderSize);
    std::iota(bytes.begin(), bytes.begin() + kPlaceholderPeriod, std::uint8_t{0});
    // By doubling, because this runs inside a frame.
    for (std::size_t filled = kPlaceholderPeriod; filled < bytes.size(); filled *= 2) {
        std::copy_n(bytes.data(), std::min(filled, bytes.size() - filled), bytes.data() + filled);
    }
    return bytes;
}

/// Such as "1,024.50". Not for negative values.
std::string Grouped(double value, int decimals) {
    std::string text = fmt::format("{:.{}f}", value, decimals);
    for (std::size_t digits = text.find('.'); digits > 3; digits -= 3) text.insert(digits - 3, 1, ',');
    return text;
}

std::string Mebibytes(std::size_t size, int decimals) {
    return Grouped(static_cast<double>(size) / kMebibyte, decimals);
}

}  // namespace

const std::shared_ptr<const AnchorImage>& PlaceholderAnchorImage() {
    static const auto image = std::make_shared<const AnchorImage>(GenerateFakeBytes());
    return image;
}

Engine::Routine StartFakeDownload(std::string id, std::shared_ptr<const AnchorImage> image,
                                  FeedSource<AnchorImage> chunks) {
    const TransferLog log(std::move(id));
    for (std::size_t sent = 0; sent < image->size(); sent += kChunkSize) {
        co_await Engine::Seconds{kChunkInterval};
        const auto chunk = std::span(*image).subspan(sent, std::min(kChunkSize, image->size() - sent));
        if (!chunks->Add(AnchorImage(chunk.begin(), chunk.end()))) {
            log.DownloadFailed(std::min(sent, kChunkSize), "The receiver has gone.");
            co_return;
        }
        log.Exported(chunk.size());
    }
    chunks->CompleteAdding();
    log.Downloaded(image->size());
}

void TransferLog::Exported(std::size_t chunkSize) const {
    Engine::Log::Info(fmt::format("AnchorService: FAKE Anchor id: {} exported {}MB at {}.", _id,
                                  Mebibytes(chunkSize, 3), Engine::ToText(Elapsed())));
}

void TransferLog::Downloaded(std::size_t imageSize) const {
    Engine::Log::Info(fmt::format("AnchorService: FAKE Anchor id: {} successfully sent {}MB at {}.", _id,
                                  Mebibytes(imageSize, 3), Engine::ToText(Elapsed())));
}

void TransferLog::DownloadFailed(std::size_t lastChunkSize, std::string_view reason) const {
    Engine::Log::Error(fmt::format("AnchorService: FAKE failed sending anchor id: {} ({}MB) in {} seconds. Error: {}",
                                   _id, Mebibytes(lastChunkSize, 2), Grouped(Elapsed(), 2), reason));
}

void TransferLog::Uploaded(std::size_t imageSize) const {
    Engine::Log::Info(fmt::format("AnchorService: FAKE Anchor id: {} successfully sent {}MB in {} seconds.", _id,
                                  Mebibytes(imageSize, 2), Grouped(Elapsed(), 2)));
}

double TransferLog::Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

}  // namespace Kivra::Stage::SDK
