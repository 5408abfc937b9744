#include "camera/served/camera_service_adapter.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "host/dispatch/clocks.h"
#include "host/dispatch/worker.h"
#include "host/serving/adapter.h"
#include "host/serving/counted_stream.h"
#include "host/serving/grpc_helper.h"
#include "host/values/raw_value.h"
#include "protocol/lumo_services.h"

namespace Kivra::Stage::SDK {
namespace {

namespace Lumo = GRPC::Lumo;
using Core::BytesMessage;
using Core::Empty;

Lumo::CameraFeedResponse ToResponse(const CameraFrame& frame) {
    Lumo::CameraFeedResponse response;
    response.set_id(frame.Id);
    response.set_cameratoworld(ConvertToByteString(frame.CameraToWorld));
    response.set_projection(ConvertToByteString(frame.Projection));
    response.set_jpg(ConvertToByteString(frame.JpgBytes));
    return response;
}

Lumo::VideoRecordingSettings ToGRPC(const VideoRecordingSetting& setting) {
    Lumo::VideoRecordingSettings message;
    message.set_cameraid(setting.CameraId);
    message.set_width(setting.Width);
    message.set_height(setting.Height);
    message.set_framerate(setting.FrameRate);
    message.set_lensfacing(setting.LensFacing);
    message.set_ishighspeed(setting.IsHighSpeed);
    return message;
}

BytesMessage ToBytesMessage(std::string chunk) {
    BytesMessage message;
    message.set_bytes(std::move(chunk));
    return message;
}

void StartAt(IVideoRecorder& recorder, double startTime) {
    try {
        recorder.StartMediaRecoder(startTime - PyTime::Time());
    } catch (const std::exception& failure) {
        StageThread::Log().Error(std::string("Faild in starting the media recorder. Error ") + failure.what());
    }
}

void DeleteListed(IVideoRecorder& recorder, const std::string& path) {
    const bool isListed = std::ranges::count(recorder.GetAllVideoFiles(), path) > 0;
    if (!isListed || !std::filesystem::remove(path)) StageThread::Log().Error("File does not exist: " + path);
}

class CameraServiceAdapter final : public Adapter<Lumo::CameraService> {
public:
    explicit CameraServiceAdapter(Engine::Ref<SDK::CameraService> service)
        : Adapter("CameraServiceAdapter"),
          _service(std::move(service)),
          _link(_service ? _service->Link() : std::make_shared<CameraLink>()) {}

    // The stream and its settings

    StreamCall<Lumo::CameraFeedResponse> StartStreaming(CallContext*, const Lumo::CameraFeedRequest* request) override {
        Log(*request);
        const auto start = [service = _service, asked = *request] {
            service->StartStreaming(asked.maxwidth(), asked.maxheight(), asked.framerate(), asked.jpgquality(),
                                    asked.hologramsenabled());
            return CompletedTask();
        };
        CountedStream stream{.Start = start,
                             .Stop = [service = _service] { service->StopStreaming(); },
                             .ClosedLine = "Camera stream closed.",
                             .ClientSideLine = "Camera stream closed on client side."};
        // Like every other rpc it fails without the camera service, and it leaves no stop behind that would fail too.
        if (!_service) return EndedStream<Lumo::CameraFeedResponse>(RefuseWithoutSource(stream));
        return _streamCount.Open<Lumo::CameraFeedResponse>(
            std::move(stream), [service = _service] { return service->GetFeed(); }, ToResponse);
    }

    UnaryCall GetIsStreaming(CallContext* context, const Empty* request, Core::BoolMessage* reply) override {
        return Get(context, *request, reply, [this] { return IsStreaming(); });
    }

    UnaryCall GetHologramsEnabled(CallContext* context, const Empty* request, Core::BoolMessage* reply) override {
        return Get(context, *request, reply, [this] { return Camera()->HologramsEnabled(); });
    }

    UnaryCall SetHologramsEnabled(CallContext* context, const Core::BoolMessage* request, Empty*) override {
        return Invoke(context, *request, [=, this] { _service->SetHologramsEnabled(request->value()); });
    }

    UnaryCall GetPreviewWidth(CallContext* context, const Empty* request, Core::Int32Message* reply) override {
        return Get(context, *request, reply, [this] { return Camera()->PreviewWidth(); });
    }

    UnaryCall SetPreviewWidth(CallContext* context, const Core::Int32Message* request, Empty*) override {
        return Invoke(context, *request, [=, this] { _service->SetPreviewWidth(request->value()); });
    }

    UnaryCall GetPreviewHeight(CallContext* context, const Empty* request, Core::Int32Message* reply) override {
        return Get(context, *request, reply, [this] { return Camera()->PreviewHeight(); });
    }

    UnaryCall SetPreviewHeight(CallContext* context, const Core::Int32Message* request, Empty*) override {
        return Invoke(context, *request, [=, this] { _service->SetPreviewHeight(request->value()); });
    }

    UnaryCall GetExposureLock(CallContext* context, const Empty* request, Core::BoolMessage* reply) override {
        return Get(context, *request, reply, [this] { return Camera()->ExposureLock(); });
    }

    UnaryCall SetExposureLock(CallContext* context, const Core::BoolMessage* request, Empty*) override {
        return Invoke(context, *request, [=, this] { _service->SetExposureLock(request->value()); });
    }

    UnaryCall GetExposureBiasMin(CallContext* context, const Empty* request, Core::Float32Message* reply) override {
        return Get(context, *request, reply, [this] { return Camera()->ExposureBiasMin(); });
    }

    UnaryCall GetExposureBiasMax(CallContext* context, const Empty* request, Core::Float32Message* reply) override {
        return Get(context, *request, reply, [this] { return Camera()->ExposureBiasMax(); });
    }

    UnaryCall GetExposureBias(CallContext* context, const Empty* request, Core::Float32Message* reply) override {
        return Get(context, *request, reply, [this] { return Camera()->ExposureBias(); });
    }

    UnaryCall SetExposureBias(CallContext* context, const Core::Float32Message* request, Empty*) override {
        return Invoke(context, *request, [=, this] { _service->SetExposureBias(request->value()); });
    }

    UnaryCall GetAutoFocus(CallContext* context, const Empty* request, Core::BoolMessage* reply) override {
        return Get(context, *request, reply, [this] { return Camera()->AutoFocus(); });
    }

    UnaryCall SetAutoFocus(CallContext* context, const Core::BoolMessage* request, Empty*) override {
        return Invoke(context, *request, [=, this] { _service->SetAutoFocus(request->value()); });
    }

    // The recorder. Its two states write no request line.

    UnaryCall GetIsRecording(CallContext* context, const Empty*, Core::BoolMessage* reply) override {
        return Answer(context, RunNow([&] { reply->set_value(FindRecorder() && Recorder()->IsRecording()); }));
    }

    UnaryCall GetIsRecordingReady(CallContext* context, const Empty*, Core::BoolMessage* reply) override {
        return Answer(context, RunNow([&] { reply->set_value(FindRecorder() && Recorder()->IsRecordingReady()); }));
    }

    UnaryCall GetAutoExposureEnabled(CallContext* context, const Empty* request, Core::BoolMessage* reply) override {
        return Get(context, *request, reply, [this] { return FindRecorder() && Recorder()->AutoExposureEnabled(); });
    }

    UnaryCall SetAutoExposureEnabled(CallContext* context, const Core::BoolMessage* request, Empty*) override {
        return Set(context, *request, [&] { Recorder()->SetAutoExposureEnabled(request->value()); });
    }

    UnaryCall GetSensorExposureTime(CallContext* context, const Empty* request, Core::Int64Message* reply) override {
        return Get(context, *request, reply, [this] { return Recorder()->SensorExposureTime(); });
    }

    UnaryCall SetSensorExposureTime(CallContext* context, const Core::Int64Message* request, Empty*) override {
        return Set(context, *request, [&] { Recorder()->SetSensorExposureTime(request->value()); });
    }

    UnaryCall GetSensorSensitivity(CallContext* context, const Empty* request, Core::Int32Message* reply) override {
        return Get(context, *request, reply, [this] { return Recorder()->SensorSensitivity(); });
    }

    UnaryCall SetSensorSensitivity(CallContext* context, const Core::Int32Message* request, Empty*) override {
        return Set(context, *request, [&] { Recorder()->SetSensorSensitivity(request->value()); });
    }

    UnaryCall GetVideoRecordingSetting(CallContext* context, const Empty* request,
                                       Lumo::GetVideoRecordingSettingResponse* reply) override {
        return Answer(context, WithRecorder(*request, [=](IVideoRecorder& recorder) {
                          for (const VideoRecordingSetting& setting : recorder.Settings())
                              *reply->add_settings() = ToGRPC(setting);
                      }));
    }

    UnaryCall StartRecording(CallContext* context, const Lumo::StartRecordingRequest* request,
                             Lumo::StartRecordingResponse* reply) override {
        const auto start = [=](IVideoRecorder& recorder) {
            reply->set_filename(recorder.StartRecording(request->filename(), request->usebestsetting(),
                                                        request->cameraid(), request->width(), request->height(),
                                                        request->framerate(), request->maxduration()));
        };
        return Answer(context, WithRecorder(*request, start));
    }

    UnaryCall StartMediaRecoder(CallContext* context, const Lumo::StartMediaRecoderRequest* request, Empty*) override {
        const auto start = [time = request->starttime()](IVideoRecorder& recorder) { StartAt(recorder, time); };
        const Task<> started = WithRecorder(*request, start);
        return Answer(context, started.IsFaulted() ? started : CompletedTask());
    }

    UnaryCall StopRecording(CallContext* context, const Empty* request, Empty*) override {
        return Answer(context, WithRecorder(*request, &IVideoRecorder::StopRecording));
    }

    // Files

    StreamCall<BytesMessage> StartRecorderStreaming(CallContext*, const Empty* request) override {
        return StreamChunks(*request, &IVideoRecorder::GetRecorderStream);
    }

    StreamCall<BytesMessage> DownloadVideo(CallContext*, const Lumo::DownloadVideoRequest* request) override {
        return StreamChunks(*request, [asked = *request](IVideoRecorder& recorder) {
            return recorder.DownloadFile(asked.filename(), asked.packetsize());
        });
    }

    UnaryCall DeleteVideo(CallContext* context, const Core::StringMessage* request, Empty*) override {
        const auto remove = [=](IVideoRecorder& recorder) { DeleteListed(recorder, request->value()); };
        return Answer(context, WithRecorder(*request, remove));
    }

    UnaryCall DeleteAllVideos(CallContext* context, const Empty* request, Empty*) override {
        return Answer(context, WithRecorder(*request, &IVideoRecorder::DeleteAllVideos));
    }

    UnaryCall GetAllVideoFiles(CallContext* context, const Empty* request,
                               Lumo::GetAllVideoFilesResponse* reply) override {
        const auto list = [=](IVideoRecorder& recorder) {
            for (const std::string& file : recorder.GetAllVideoFiles()) reply->add_filenames(file);
        };
        return Answer(context, WithRecorder(*request, list));
    }

    // Values by name

    UnaryCall GetCameraCharacteristics(CallContext* context, const Lumo::GetCameraCharacteristicsRequest* request,
                                       BytesMessage* reply) override {
        return Set(context, *request, [&] {
            const auto camera = CameraIfStarted();
            const auto characteristics = camera ? camera->Characteristics() : nullptr;
            reply->set_bytes(
                ConvertToByteString(GrpcHelper::GetFieldValue(characteristics.get(), request->fieldname())));
        });
    }

    UnaryCall GetRecorderField(CallContext* context, const Lumo::GetRecorderFieldRequest* request,
                               BytesMessage* reply) override {
        return Set(context, *request, [&] {
            reply->set_bytes(
                ConvertToByteString(GrpcHelper::GetFieldValue(FindRecorder().get(), request->fieldname())));
        });
    }

    UnaryCall SetRecorderField(CallContext* context, const Lumo::SetRecorderFieldRequest* request, Empty*) override {
        return Set(context, *request,
                   [&] { GrpcHelper::SetFieldValue(FindRecorder().get(), request->fieldname(), request->value()); });
    }

private:
    std::shared_ptr<const ICameraService> CameraIfStarted() const {
        if (!_service) Engine::ThrowNullReference(_service.IsSet());
        return _link->Get();
    }

    std::shared_ptr<const ICameraService> Camera() const {
        if (auto camera = CameraIfStarted()) return camera;
        throw Engine::NullReferenceError("The camera service has not started.");
    }

    bool IsStreaming() const {
        const auto camera = CameraIfStarted();
        return camera && camera->IsStreaming();
    }

    std::shared_ptr<IVideoRecorder> FindRecorder() const { return Camera()->Recorder(); }

    std::shared_ptr<IVideoRecorder> Recorder() const {
        if (auto recorder = FindRecorder()) return recorder;
        throw Engine::NullReferenceError(kNoRecorder);
    }

    /// The recorder after the request line, or null after the failure line.
    std::shared_ptr<IVideoRecorder> ValidateRecorder(const Message& request, std::string_view caller) const {
        auto recorder = FindRecorder();
        recorder ? Log(request, caller) : LogError(request, kNoRecorder, caller);
        return recorder;
    }

    /// Posts `work`; without a recorder the task ends at once with an empty result.
    template <class F, class Result = ResultOf<F, IVideoRecorder&>>
    Task<Result> WithRecorder(const Message& request, F work, std::string_view caller = __builtin_FUNCTION()) {
        return RunNow([&] {
            const auto recorder = ValidateRecorder(request, caller);
            if (!recorder) return RunNow([] { return Result(); });
            return _recorderCalls.Post([=] { return std::invoke(work, *recorder); });
        });
    }

    template <class F>
    StreamCall<BytesMessage> StreamChunks(const Message& request, F open,
                                          std::string_view caller = __builtin_FUNCTION()) {
        return StreamFeed<BytesMessage>(WithRecorder(request, std::move(open), caller), ToBytesMessage,
                                        AsDownload(request, caller));
    }

    static constexpr const char* kNoRecorder = "Video recorder is null.";

    const Engine::Ref<SDK::CameraService> _service;
    const std::shared_ptr<const CameraLink> _link;
    StreamCount _streamCount;
    /// The recorder waits for its encoder and the disk, so neither the frame nor a server thread calls it. One thread
    /// also keeps a stop behind the start that was answered before it had run.
    Worker _recorderCalls;
};

}  // namespace

std::unique_ptr<IAdapter> MakeCameraServiceAdapter(Engine::Ref<CameraService> service) {
    return std::make_unique<CameraServiceAdapter>(std::move(service));
}

}  // namespace Kivra::Stage::SDK
