#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/device/camera_device.h"
#include "engine/image/image.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace Kivra::Devices {

/// Writes H.264 into a fragmented MP4 file. The file only ever grows, so what a reader has followed is the finished
/// file, and a power cut loses no more than the last fragment. Failures are thrown.
class Mp4Writer {
public:
    /// Creates the file. `bitRate` is in bits a second.
    Mp4Writer(const std::filesystem::path& path, const Engine::CameraMode& mode, int bitRate);

    /// `picture` is RGBA of the mode's size. `index` counts frames from the start; it rises, and may skip some.
    void Write(const Engine::Image& picture, std::int64_t index);
    /// Completes and closes the file.
    void Finish();

private:
    struct Free {
        void operator()(AVCodecContext* encoder) const;
        void operator()(AVFormatContext* file) const;
        void operator()(AVFrame* frame) const;
        void operator()(AVPacket* packet) const;
        void operator()(SwsContext* converter) const;
    };
    template <class T>
    using Owned = std::unique_ptr<T, Free>;

    void OpenEncoder(const Engine::CameraMode& mode, int bitRate);
    void OpenFile(const std::filesystem::path& path);
    /// Null flushes the encoder.
    void Encode(const AVFrame* frame);

    Owned<AVCodecContext> _encoder;
    Owned<AVFormatContext> _file;
    Owned<AVFrame> _frame;
    Owned<AVPacket> _packet;
    Owned<SwsContext> _converter;
};

}  // namespace Kivra::Devices
