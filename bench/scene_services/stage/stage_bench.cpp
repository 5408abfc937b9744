#include <benchmark/benchmark.h>
#include <grpcpp/grpcpp.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "app/launch/frame_pacer.h"
#include "engine/scene/scene.h"
#include "host/dispatch/stage_thread.h"
#include "host/serving/adapter_server.h"
#include "host/transport/channel.h"
#include "protocol/lumo_services.h"
#include "scene_services/stage/adapter/stage_service_adapter.h"
#include "scene_services/stage/stage_service.h"

namespace Kivra::Stage::SDK {
namespace {

namespace Lumo = GRPC::Lumo;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

/// The floor: the same call, answered on the spot by gRPC's own threads.
class BareServer : Lumo::StageService::CallbackService {
public:
    BareServer() {
        grpc::ServerBuilder builder;
        builder.AddListeningPort("127.0.0.1:0", grpc::InsecureServerCredentials(), &Port).RegisterService(this);
        _server = builder.BuildAndStart();
    }

    int Port = 0;

private:
    grpc::ServerUnaryReactor* GetTransform(grpc::CallbackServerContext* call, const Lumo::GetTransformRequest*,
                                           Lumo::TransformMessage* reply) override {
        reply->set_value(std::string(12, '\0'));
        // Asked for once only: each call of DefaultReactor makes the reactor anew, and forgets the Finish.
        grpc::ServerUnaryReactor* reactor = call->DefaultReactor();
        reactor->Finish(grpc::Status::OK);
        return reactor;
    }

    std::unique_ptr<grpc::Server> _server;
};

/// Drains where the entry component does.
class Drain : public Engine::Component {
    void FixedUpdate() override { StageThread::Instance()->DrainFixedStep(); }
    void Update() override { StageThread::Instance()->DrainFrame(); }
    void LateUpdate() override { StageThread::Instance()->DrainLate(); }
};

/// The stage service over a scene that runs at the player's frame rate, on a main thread of its own.
class SceneServer {
public:
    SceneServer() : Port(_listening.get_future().get()) {}

    std::atomic<bool> IsStalled = false;

private:
    void Run(const std::stop_token& stop) {
        const StageThread dispatcher;
        Engine::Scene scene;
        Engine::Node& node = scene.CreateNode("Runtime");
        node.AddComponent<Drain>();
        Adapters adapters;
        adapters.push_back(MakeStageServiceAdapter(node.AddComponent<StageService>()));
        const AdapterServer server(adapters, "127.0.0.1", 0);
        _listening.set_value(server.Port());
        for (App::FramePacer pacer; !stop.stop_requested();) {
            const double delta = pacer.WaitForNextFrame();
            if (!IsStalled) scene.Step(delta);
        }
    }

    std::promise<int> _listening;
    std::jthread _thread{[this](const std::stop_token& stop) { Run(stop); }};

public:
    const int Port;
};

/// Asks for the position of object 0, with any number of calls open.
class Controller {
public:
    explicit Controller(int port)
        : _stub(Lumo::StageService::NewStub(MakeChannel("127.0.0.1:" + std::to_string(port)))) {
        grpc::ClientContext context;
        Lumo::ObjectIdMessage node;
        _stub->NewSceneNode(&context, {}, &node);
        _request.set_type(TransformTypes::position);
    }

    void Begin() {
        auto* call = new Call;
        call->Reader = _stub->AsyncGetTransform(&call->Context, _request, &_queue);
        call->Reader->Finish(&call->Reply, &call->Status, call);
    }

    void AwaitOne() {
        void* tag = nullptr;
        bool ok = false;
        _queue.Next(&tag, &ok);
        const std::unique_ptr<Call> call(static_cast<Call*>(tag));
        if (call->Reply.value().size() != 12) throw std::runtime_error(StatusText(call->Status));
    }

    static constexpr int kCalls = 30'000;

    /// Makes kCalls calls, with `window` of them open at a time.
    void Pipeline(int window) {
        for (int call = 0; call < kCalls + window; ++call) {
            if (call >= window) AwaitOne();
            if (call < kCalls) Begin();
        }
    }

private:
    struct Call {
        grpc::ClientContext Context;
        Lumo::TransformMessage Reply;
        grpc::Status Status;
        std::unique_ptr<grpc::ClientAsyncResponseReader<Lumo::TransformMessage>> Reader;
    };

    std::unique_ptr<Lumo::StageService::Stub> _stub;
    Lumo::GetTransformRequest _request;
    grpc::CompletionQueue _queue;
};

/// Each controller on a connection and a thread of its own, so that one client thread does not set the pace.
class Controllers {
public:
    Controllers(int port, int count) {
        for (int i = 0; i < count; ++i) _controllers.push_back(std::make_unique<Controller>(port));
    }

    double CallsPerSecond(int window) {
        const auto start = Clock::now();
        {
            std::vector<std::jthread> threads;
            for (const auto& controller : _controllers) threads.emplace_back([&] { controller->Pipeline(window); });
        }
        return static_cast<double>(Controller::kCalls * _controllers.size()) / SecondsSince(start);
    }

private:
    std::vector<std::unique_ptr<Controller>> _controllers;
};

/// The window of each controller must span a few frames' worth of calls, since the scene answers once a frame.
void PipelinedCalls(benchmark::State& state) {
    const BareServer bare;
    const SceneServer served;
    const auto window = static_cast<int>(state.range(0));
    const auto count = static_cast<int>(state.range(1));
    Controllers floor(bare.Port, count);
    Controllers controllers(served.Port, count);
    double bareRate = 0;
    double sceneRate = 0;
    for (auto _ : state) {
        bareRate += floor.CallsPerSecond(window);
        sceneRate += controllers.CallsPerSecond(window);
    }
    state.counters["calls_per_second"] = {sceneRate, benchmark::Counter::kAvgIterations};
    state.counters["of_bare_server"] = sceneRate / bareRate;
}
BENCHMARK(PipelinedCalls)->Args({2000, 1})->Args({1000, 4})->Iterations(3)->Unit(benchmark::kMillisecond);

/// Each call follows an answer at once, so it has just missed a frame: the worst moment.
void SingleCall(benchmark::State& state) {
    const SceneServer served;
    Controller controller(served.Port);
    std::vector<double> seconds;
    for (auto _ : state) {
        const auto start = Clock::now();
        controller.Begin();
        controller.AwaitOne();
        seconds.push_back(SecondsSince(start));
    }
    std::ranges::sort(seconds);
    state.counters["median_frames"] = seconds[seconds.size() / 2] / Engine::kFrameInterval;
}
BENCHMARK(SingleCall)->Iterations(200)->Unit(benchmark::kMillisecond);

void ThousandWaitingCalls(benchmark::State& state) {
    constexpr int kCalls = 1000;
    const auto threads = [] { return std::ranges::distance(std::filesystem::directory_iterator("/proc/self/task")); };
    SceneServer served;
    Controller controller(served.Port);
    for (auto _ : state) {
        const auto before = threads();
        served.IsStalled = true;
        std::this_thread::sleep_for(std::chrono::duration<double>(3 * Engine::kFrameInterval));
        for (int call = 0; call < kCalls; ++call) controller.Begin();
        const std::jthread reader([&] {
            for (int call = 0; call < kCalls; ++call) controller.AwaitOne();
        });
        while (StageThread::QueueCount() < kCalls) std::this_thread::yield();
        state.counters["added_threads"] = static_cast<double>(threads() - before - 1);
        served.IsStalled = false;
    }
}
BENCHMARK(ThousandWaitingCalls)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Kivra::Stage::SDK
