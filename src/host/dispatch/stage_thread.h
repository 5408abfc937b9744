#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "host/dispatch/task.h"

namespace Kivra::Stage::SDK {

/// The one gate to the main thread. Any thread posts work and gets a task back; the main thread runs the work when it
/// drains. Posting never waits, and on the main thread it runs the work at once. A failure stays in the task and is not
/// logged.
///
/// The queues belong to the process. An object of this class, the dispatcher, makes the thread that constructs it the
/// main thread and drains them; the one constructed last counts.
/// - Before the first dispatcher every thread is the main thread.
/// - When the dispatcher is destroyed, what is queued faults with TaskAbandoned, and so does all that other threads
///   post until there is a new one.
class StageThread {
public:
    /// Any thread may write to a log.
    class ILog {
    public:
        virtual ~ILog() = default;
        virtual void Info(std::string_view text) = 0;
        virtual void Warning(std::string_view text) = 0;
        virtual void Error(std::string_view text) = 0;
    };

    /// Without a log, Info and Warning go to standard output and Error to standard error.
    explicit StageThread(std::shared_ptr<ILog> log = nullptr);
    virtual ~StageThread();
    StageThread(const StageThread&) = delete;
    StageThread& operator=(const StageThread&) = delete;

    /// Null when there is no dispatcher.
    static StageThread* Instance();

    /// The log of the host and its services. It can be written to at any time; with no dispatcher it is the console.
    static ILog& Log();
    static void SetLog(std::shared_ptr<ILog> log);

    /// The load at which posters of expendable work should drop it. The dispatcher itself refuses nothing.
    static int MaxQueueSize();
    static void SetMaxQueueSize(int size);
    /// Work that is posted and not yet started: a load figure, exact only while nothing moves.
    static int QueueCount();

    static bool IsMainThread();

    /// Runs `work` at the next drain of any kind. Work that returns a Task<T> yields a Task<T> that follows it.
    template <class F>
    static Task<ResultOf<F>> Invoke(F work) {
        return EnqueueOrRun(Queue::Common, std::move(work));
    }

    /// Runs `work` at the next frame's drain.
    template <class F>
    static Task<ResultOf<F>> InvokeOnUpdate(F work) {
        return EnqueueOrRun(Queue::Frame, std::move(work));
    }

    /// Each runs until its queues are found empty, unless a flood would stop the frames. Main thread only.
    void DrainFixedStep();
    void DrainFrame();
    void DrainLate();

    /// Keeps draining everything until `done()`, for a main thread that has no frames to run and must wait for
    /// something that needs it. False when the time ran out.
    bool DrainUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(30));

    /// Waits for a task on any thread. The main thread drains meanwhile, so the task may need it.
    static void WaitFor(const Task<>& task);

protected:
    /// Hands the main thread's role to the calling thread.
    void BecomeMainThread();

private:
    enum class Queue { Common, Frame };

    template <class F>
    static Task<ResultOf<F>> EnqueueOrRun(Queue queue, F work) {
        if (IsMainThread()) return RunNow(work);
        auto [job, task] = Package(std::move(work));
        Enqueue(queue, std::move(job));
        return task;
    }

    static void Enqueue(Queue queue, Job job);
};

using ILog = StageThread::ILog;

}  // namespace Kivra::Stage::SDK
