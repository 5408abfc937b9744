#include "devices/desktop/camera/v4l2_camera.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "devices/capture/threaded_camera.h"
#include "devices/desktop/camera/capture_format.h"

namespace Kivra::Devices {
namespace {

using namespace Engine;
namespace fs = std::filesystem;

constexpr std::uint32_t kCapture = V4L2_BUF_TYPE_VIDEO_CAPTURE;
constexpr float kBiasReach = 2;

std::uint32_t FourCcOf(CaptureEncoding encoding) {
    return encoding == CaptureEncoding::Yuyv ? V4L2_PIX_FMT_YUYV : V4L2_PIX_FMT_MJPEG;
}

int RateOf(const v4l2_fract& interval) {
    if (interval.numerator == 0) return 0;
    return static_cast<int>((std::uint64_t{interval.denominator} + interval.numerator / 2) / interval.numerator);
}

[[noreturn]] void ThrowErrno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

/// An open device file. Every request fails if it could not be opened.
class VideoNode {
public:
    explicit VideoNode(const fs::path& path) : _descriptor(open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) {}
    VideoNode(const VideoNode&) = delete;
    VideoNode& operator=(const VideoNode&) = delete;
    ~VideoNode() {
        if (_descriptor >= 0) close(_descriptor);
    }

    int Descriptor() const { return _descriptor; }

    bool Try(unsigned long request, void* argument) const {
        while (ioctl(_descriptor, request, argument) != 0) {
            if (errno != EINTR) return false;
        }
        return true;
    }

    void Require(unsigned long request, void* argument, const char* what) const {
        if (!Try(request, argument)) ThrowErrno(what);
    }

    std::optional<v4l2_queryctrl> FindControl(std::uint32_t id) const {
        v4l2_queryctrl control{.id = id};
        if (!Try(VIDIOC_QUERYCTRL, &control) || (control.flags & V4L2_CTRL_FLAG_DISABLED)) return std::nullopt;
        return control;
    }

    bool SetControl(std::uint32_t id, std::int32_t value) const {
        v4l2_control control{id, value};
        return Try(VIDIOC_S_CTRL, &control);
    }

private:
    int _descriptor;
};

/// The rates at one size. A camera that lists none, or a range, is taken to manage the wanted one.
std::vector<int> ListRates(const VideoNode& node, std::uint32_t fourCc, v4l2_frmsize_discrete size, int wanted) {
    std::vector<int> rates;
    v4l2_frmivalenum interval{.pixel_format = fourCc, .width = size.width, .height = size.height};
    for (; node.Try(VIDIOC_ENUM_FRAMEINTERVALS, &interval) && interval.type == V4L2_FRMIVAL_TYPE_DISCRETE;
         ++interval.index) {
        rates.push_back(RateOf(interval.discrete));
    }
    return rates.empty() ? std::vector{wanted} : rates;
}

v4l2_frmsize_discrete NearestSize(const v4l2_frmsizeenum& sizes, const CameraMode& wanted) {
    if (sizes.type == V4L2_FRMSIZE_TYPE_DISCRETE) return sizes.discrete;
    const auto fit = [](int side, std::uint32_t least, std::uint32_t most) {
        return std::min(std::max<std::uint32_t>(std::max(side, 0), least), most);
    };
    const v4l2_frmsize_stepwise& range = sizes.stepwise;
    return {fit(wanted.Width, range.min_width, range.max_width),
            fit(wanted.Height, range.min_height, range.max_height)};
}

std::vector<CaptureFormat> ListFormats(const VideoNode& node, const CameraMode& wanted) {
    std::vector<CaptureFormat> formats;
    for (const CaptureEncoding encoding : {CaptureEncoding::Yuyv, CaptureEncoding::Mjpeg}) {
        v4l2_frmsizeenum sizes{.pixel_format = FourCcOf(encoding)};
        for (; node.Try(VIDIOC_ENUM_FRAMESIZES, &sizes); ++sizes.index) {
            const v4l2_frmsize_discrete size = NearestSize(sizes, wanted);
            for (const int rate : ListRates(node, sizes.pixel_format, size, wanted.FrameRate)) {
                formats.push_back({encoding, {static_cast<int>(size.width), static_cast<int>(size.height), rate}});
            }
        }
    }
    return formats;
}

bool IsCamera(const VideoNode& node) {
    constexpr std::uint32_t kNeeded = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
    v4l2_capability capability{};
    if (!node.Try(VIDIOC_QUERYCAP, &capability)) return false;
    const bool hasOwn = capability.capabilities & V4L2_CAP_DEVICE_CAPS;
    return ((hasOwn ? capability.device_caps : capability.capabilities) & kNeeded) == kNeeded &&
           !ListFormats(node, {}).empty();
}

std::optional<ExposureRange> BiasRangeOf(const VideoNode& node) {
    if (node.FindControl(V4L2_CID_BRIGHTNESS)) return ExposureRange{-kBiasReach, kBiasReach};
    if (node.FindControl(V4L2_CID_EXPOSURE_AUTO) || node.FindControl(V4L2_CID_FOCUS_AUTO)) return ExposureRange{};
    return std::nullopt;
}

/// Streams through buffers that the driver maps. Closing the device is what stops it.
class V4l2Sensor final : public ISensor {
public:
    V4l2Sensor(const fs::path& path, const CameraMode& wanted) : _node(path) {
        const std::optional<CaptureFormat> format = ChooseFormat(ListFormats(_node, wanted), wanted);
        if (!format) throw std::runtime_error("The camera " + path.string() + " cannot be opened.");
        Configure(*format);
        MapBuffers();
        std::uint32_t type = kCapture;
        _node.Require(VIDIOC_STREAMON, &type, "Cannot start the camera");
    }

    int FrameRate() const override { return _format.Mode.FrameRate; }

    void Apply(const CameraControls& controls) override {
        if (const auto brightness = _node.FindControl(V4L2_CID_BRIGHTNESS)) {
            const double end = controls.ExposureBias < 0 ? brightness->minimum : brightness->maximum;
            const double share = std::abs(controls.ExposureBias) / kBiasReach;
            const double level = brightness->default_value + (end - brightness->default_value) * share;
            _node.SetControl(V4L2_CID_BRIGHTNESS, static_cast<std::int32_t>(std::lround(level)));
        }
        if (controls.ExposureLock) {
            _node.SetControl(V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL);
        } else if (!_node.SetControl(V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_AUTO)) {
            // The only automatic mode of a camera without an iris.
            _node.SetControl(V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_APERTURE_PRIORITY);
        }
        _node.SetControl(V4L2_CID_FOCUS_AUTO, !controls.FocusLock);
    }

    bool Capture(Image& picture, const std::stop_token&) override {
        constexpr int kPatienceMs = 100;
        pollfd ready{_node.Descriptor(), POLLIN};
        if (poll(&ready, 1, kPatienceMs) <= 0) return false;

        v4l2_buffer buffer{.type = kCapture, .memory = V4L2_MEMORY_MMAP};
        if (!_node.Try(VIDIOC_DQBUF, &buffer)) {
            if (errno == EAGAIN && !(ready.revents & POLLERR)) return false;
            ThrowErrno("The camera has stopped");
        }
        const Mapping& mapping = _buffers.at(buffer.index);
        const std::span bytes(mapping.get(), std::min<std::size_t>(buffer.bytesused, mapping.get_deleter().Size));
        const bool isGood = !(buffer.flags & V4L2_BUF_FLAG_ERROR) && ConvertCapture(bytes, _format, _stride, picture);
        _node.Require(VIDIOC_QBUF, &buffer, "The camera has stopped");
        return isGood;
    }

private:
    struct Unmap {
        std::size_t Size;
        void operator()(std::uint8_t* bytes) const { munmap(bytes, Size); }
    };
    using Mapping = std::unique_ptr<std::uint8_t, Unmap>;

    /// The driver has the last word on the size and the rate.
    void Configure(const CaptureFormat& chosen) {
        v4l2_format format{.type = kCapture};
        v4l2_pix_format& pixels = format.fmt.pix;
        pixels.width = chosen.Mode.Width;
        pixels.height = chosen.Mode.Height;
        pixels.pixelformat = FourCcOf(chosen.Encoding);
        _node.Require(VIDIOC_S_FMT, &format, "Cannot set the camera's format");
        _format = {chosen.Encoding,
                   {static_cast<int>(pixels.width), static_cast<int>(pixels.height), chosen.Mode.FrameRate}};
        _stride = pixels.bytesperline;

        v4l2_streamparm stream{.type = kCapture};
        v4l2_fract& interval = stream.parm.capture.timeperframe;
        interval = {1, static_cast<std::uint32_t>(std::max(chosen.Mode.FrameRate, 1))};
        if (_node.Try(VIDIOC_S_PARM, &stream)) _format.Mode.FrameRate = RateOf(interval);
    }

    void MapBuffers() {
        v4l2_requestbuffers request{.count = 4, .type = kCapture, .memory = V4L2_MEMORY_MMAP};
        _node.Require(VIDIOC_REQBUFS, &request, "The camera has no buffers");
        for (std::uint32_t index = 0; index < request.count; ++index) {
            v4l2_buffer buffer{.index = index, .type = kCapture, .memory = V4L2_MEMORY_MMAP};
            _node.Require(VIDIOC_QUERYBUF, &buffer, "The camera has no buffers");
            void* bytes = mmap(nullptr, buffer.length, PROT_READ, MAP_SHARED, _node.Descriptor(), buffer.m.offset);
            if (bytes == MAP_FAILED) ThrowErrno("Cannot map the camera's buffers");
            _buffers.emplace_back(static_cast<std::uint8_t*>(bytes), Unmap{buffer.length});
            _node.Require(VIDIOC_QBUF, &buffer, "Cannot queue the camera's buffers");
        }
    }

    VideoNode _node;
    CaptureFormat _format{};
    std::size_t _stride = 0;
    std::vector<Mapping> _buffers;
};

std::set<fs::path> ListVideoNodes(const fs::path& folder) {
    std::set<fs::path> paths;
    std::error_code unreadable;
    for (const auto& entry : fs::directory_iterator(folder, unreadable)) {
        if (entry.path().filename().native().starts_with("video")) paths.insert(entry.path());
    }
    return paths;
}

}  // namespace

std::shared_ptr<ICameraDevice> V4l2CameraQuery::CurrentDevice() {
    const std::set<fs::path> paths = ListVideoNodes(_deviceFolder);
    if (paths.contains(_devicePath)) return _device;
    for (const fs::path& path : paths) {
        const VideoNode node(path);
        if (!IsCamera(node)) continue;
        const auto open = [path](const CameraMode& wanted) { return std::make_unique<V4l2Sensor>(path, wanted); };
        _device = std::make_shared<ThreadedCamera>(open, BiasRangeOf(node));
        _devicePath = path;
        return _device;
    }
    return nullptr;
}

}  // namespace Kivra::Devices
