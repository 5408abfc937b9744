/*
 * Encodes RGBA pictures as H.264 through FFmpeg and writes them to a fragmented MP4 file. The
 * constructor opens the encoder before the file, because the track copies the encoder's parameters
 * and the header goes out at once. Write converts each picture into one reused frame and hands it
 * to Encode, which moves the finished packets on to the file. Finish drains the encoder before the
 * trailer is written and the file closed, so no Write may follow it. A failure that Check or
 * Checked meets is thrown, and the owning pointers release what was already made.
 */
#include "devices/simulated/camera/mp4_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

namespace Kivra::Devices {
namespace {

constexpr std::int64_t kFragmentMicroseconds = 200'000;

// FFmpeg reports failure as a negative number. Zero and positive results pass, as sws_scale
// returns the number of rows it wrote.
void Check(int result, std::string_view action) {
    if (result >= 0) return;
    char reason[AV_ERROR_MAX_STRING_SIZE]{};
    av_strerror(result, reason, sizeof reason);
    throw std::runtime_error(fmt::format("Cannot {}: {}", action, reason));
}

template <class T>
T* Checked(T* made, std::string_view what) {
    if (!made) throw std::runtime_error(fmt::format("Cannot make {}.", what));
    return made;
}

}  // namespace

void Mp4Writer::Free::operator()(AVCodecContext* encoder) const { avcodec_free_context(&encoder); }
void Mp4Writer::Free::operator()(AVFrame* frame) const { av_frame_free(&frame); }
void Mp4Writer::Free::operator()(AVPacket* packet) const { av_packet_free(&packet); }
void Mp4Writer::Free::operator()(SwsContext* converter) const { sws_freeContext(converter); }
// avformat_free_context does not close the output, so that comes first. avio_closep accepts a null
// `pb`, which is what it finds if the file was never opened or Finish has closed it.
void Mp4Writer::Free::operator()(AVFormatContext* file) const {
    avio_closep(&file->pb);
    avformat_free_context(file);
}

// The frame's buffer and the converter both depend on the encoder's pixel format, so OpenEncoder
// must run before them.
Mp4Writer::Mp4Writer(const std::filesystem::path& path, const Engine::CameraMode& mode, int bitRate)
    : _frame(Checked(av_frame_alloc(), "a video frame")), _packet(Checked(av_packet_alloc(), "a video packet")) {
    av_log_set_level(AV_LOG_ERROR);
    OpenEncoder(mode, bitRate);
    _frame->format = _encoder->pix_fmt;
    _frame->width = mode.Width;
    _frame->height = mode.Height;
    Check(av_frame_get_buffer(_frame.get(), 0), "allocate a video frame");
    _converter.reset(Checked(sws_getContext(mode.Width, mode.Height, AV_PIX_FMT_RGBA, mode.Width, mode.Height,
                                            _encoder->pix_fmt, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr),
                             "a pixel converter"));
    OpenFile(path);
}

void Mp4Writer::OpenEncoder(const Engine::CameraMode& mode, int bitRate) {
    const AVCodec* codec = Checked(avcodec_find_encoder_by_name("libx264"), "an H.264 encoder");
    _encoder.reset(Checked(avcodec_alloc_context3(codec), "an H.264 encoder"));
    _encoder->width = mode.Width;
    _encoder->height = mode.Height;
    _encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame, which lets Write use the index as the timestamp: at 30 frames a
    // second, index 45 is shown at 1.5 s.
    _encoder->time_base = {1, mode.FrameRate};
    _encoder->framerate = {mode.FrameRate, 1};
    _encoder->gop_size = mode.FrameRate;
    _encoder->bit_rate = bitRate;
    // The other cores are for the frame and the streams.
    _encoder->thread_count = 1;
    // The file's header is written before the first frame, and must describe the stream already.
    _encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // With these settings x264 neither looks ahead nor reorders frames, so a picture's packet
    // comes out without waiting for later pictures.
    av_opt_set(_encoder->priv_data, "preset", "ultrafast", 0);
    av_opt_set(_encoder->priv_data, "tune", "zerolatency", 0);
    Check(avcodec_open2(_encoder.get(), codec, nullptr), "open the H.264 encoder");
}

void Mp4Writer::OpenFile(const std::filesystem::path& path) {
    AVFormatContext* file = nullptr;
    Check(avformat_alloc_output_context2(&file, nullptr, "mp4", nullptr), "make an MP4 file");
    // Owned from here on, so that a throw further down frees it.
    _file.reset(file);
    AVStream* stream = Checked(avformat_new_stream(file, nullptr), "a video track");
    stream->time_base = _encoder->time_base;
    stream->avg_frame_rate = _encoder->framerate;
    Check(avcodec_parameters_from_context(stream->codecpar, _encoder.get()), "describe the video track");

    // An index without samples opens the file, and each fragment then carries its own, so nothing
    // written earlier has to be changed at the end. Fragments are cut at keyframes and also by
    // duration: 200,000 microseconds are 6 frames at 30 a second.
    av_opt_set(file->priv_data, "movflags", "empty_moov+frag_keyframe+default_base_moof", 0);
    av_opt_set_int(file->priv_data, "frag_duration", kFragmentMicroseconds, 0);
    file->flush_packets = 1;
    // The prefix keeps a colon in the name from being read as a protocol.
    Check(avio_open(&file->pb, ("file:" + path.string()).c_str(), AVIO_FLAG_WRITE), "create " + path.string());
    // The muxer may replace the stream's time base here, which is why Encode reads it from the
    // stream for each packet.
    Check(avformat_write_header(file, nullptr), "write the recording");
}

void Mp4Writer::Write(const Engine::Image& picture, std::int64_t index) {
    // The encoder may still hold a reference to the buffer sent last time. In that case the frame
    // gets a new one, instead of being drawn over while in use.
    Check(av_frame_make_writable(_frame.get()), "allocate a video frame");
    const std::uint8_t* planes[4] = {picture.Bytes().data()};
    const int strides[4] = {picture.Width() * picture.Channels()};
    Check(sws_scale(_converter.get(), planes, strides, 0, picture.Height(), _frame->data, _frame->linesize),
          "convert a picture");
    _frame->pts = index;
    Encode(_frame.get());
}

void Mp4Writer::Finish() {
    Encode(nullptr);
    Check(av_write_trailer(_file.get()), "write the recording");
    // Closed here and not left to Free, which would drop an error from the last bytes. The pointer
    // becomes null, so Free does not close it again.
    Check(avio_closep(&_file->pb), "close the recording");
}

void Mp4Writer::Encode(const AVFrame* frame) {
    Check(avcodec_send_frame(_encoder.get(), frame), "encode a picture");
    while (true) {
        const int received = avcodec_receive_packet(_encoder.get(), _packet.get());
        // EAGAIN means that the encoder wants another picture first, and EOF that a flush has
        // delivered its last packet.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
        Check(received, "encode a picture");
        // Counted in the encoder's ticks, so it must be set before the rescaling. With a track of
        // 15,360 ticks a second, frame 3 at 30 a second moves from 3 to 1536 and lasts 512.
        _packet->duration = 1;
        av_packet_rescale_ts(_packet.get(), _encoder->time_base, _file->streams[0]->time_base);
        // This takes over the packet's data and leaves the packet blank, ready for the next round.
        Check(av_interleaved_write_frame(_file.get(), _packet.get()), "write the recording");
    }
}

}  // namespace Kivra::Devices
