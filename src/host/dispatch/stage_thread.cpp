#include "host/dispatch/stage_thread.h"

#include <atomic>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "host/dispatch/job_queue.h"

namespace Kivra::Stage::SDK {
namespace {

class ConsoleLog final : public ILog {
public:
    void Info(std::string_view text) override { WriteLine(std::cout, text); }
    void Warning(std::string_view text) override { WriteLine(std::cout, text); }
    void Error(std::string_view text) override { WriteLine(std::cerr, text); }

private:
    // One write, so that the lines of several threads do not mix.
    static void WriteLine(std::ostream& stream, std::string_view text) {
        stream << std::string(text) + '\n' << std::flush;
    }
};

/// Stands in front of the installed log and keeps it alive through a write, so it can be replaced at any time.
class CurrentLog final : public ILog {
public:
    void Info(std::string_view text) override { Target()->Info(text); }
    void Warning(std::string_view text) override { Target()->Warning(text); }
    void Error(std::string_view text) override { Target()->Error(text); }

    void Install(std::shared_ptr<ILog> log) {
        if (!log) log = std::make_shared<ConsoleLog>();
        std::scoped_lock lock(_mutex);
        _target.swap(log);
    }

private:
    std::shared_ptr<ILog> Target() {
        std::scoped_lock lock(_mutex);
        return _target;
    }

    std::mutex _mutex;
    std::shared_ptr<ILog> _target = std::make_shared<ConsoleLog>();
};

struct Shared {
    std::atomic<StageThread*> Instance = nullptr;
    std::atomic<std::thread::id> MainThread;
    std::atomic<int> MaxQueueSize = 100;
    CurrentLog Log;
    JobQueue Common;
    JobQueue Frame;
};

Shared& Process() {
    // Never destroyed: a thread may still post or log while the process exits.
    static Shared& shared = *new Shared;
    return shared;
}

}  // namespace

StageThread::StageThread(std::shared_ptr<ILog> log) {
    Process().Common.Open();
    Process().Frame.Open();
    Process().Instance = this;
    BecomeMainThread();
    SetLog(std::move(log));
}

StageThread::~StageThread() {
    if (Instance() != this) return;
    SetLog(nullptr);
    BecomeMainThread();
    Process().Instance = nullptr;
    Process().Frame.Close();
    Process().Common.Close();
}

StageThread* StageThread::Instance() { return Process().Instance; }

ILog& StageThread::Log() { return Process().Log; }
void StageThread::SetLog(std::shared_ptr<ILog> log) { Process().Log.Install(std::move(log)); }

int StageThread::MaxQueueSize() { return Process().MaxQueueSize; }
void StageThread::SetMaxQueueSize(int size) { Process().MaxQueueSize = size; }
int StageThread::QueueCount() { return static_cast<int>(Process().Common.Size() + Process().Frame.Size()); }

bool StageThread::IsMainThread() {
    const std::thread::id main = Process().MainThread;
    return main == std::thread::id() || main == std::this_thread::get_id();
}

// Nothing is ever posted for the physics step or the late update alone, so those two have no queue of their own.
// A slow frame is followed by many physics steps, which therefore must not each take on a whole backlog.
void StageThread::DrainFixedStep() { Process().Common.DrainBriefly(); }
void StageThread::DrainLate() { Process().Common.Drain(); }

void StageThread::DrainFrame() {
    Process().Frame.Drain();
    Process().Common.Drain();
}

bool StageThread::DrainUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        DrainFrame();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void StageThread::WaitFor(const Task<>& task) {
    if (!Instance() || !IsMainThread()) return task.Wait();
    while (!Instance()->DrainUntil([&] { return task.IsCompleted(); })) {
    }
    // What the task posted as it ended, such as its last log line.
    Instance()->DrainFrame();
}

void StageThread::BecomeMainThread() { Process().MainThread = std::this_thread::get_id(); }

void StageThread::Enqueue(Queue queue, Job job) {
    (queue == Queue::Frame ? Process().Frame : Process().Common).Push(std::move(job));
}

}  // namespace Kivra::Stage::SDK
