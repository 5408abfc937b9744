/*
 * Runs an adapter's download and upload streams through a real gRPC server and stub, and checks
 * how each one ends: by its source, by a failure, by the caller or by a shutdown. The test steers
 * the adapter through its public fields, and the anchor id of the request picks the stream.
 * Blocking client calls go through served.Call and waits through served.Until, so that work queued
 * for the main thread goes on meanwhile; a bare wait could block the very work it waits for.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/serving/adapter.h"
#include "host/serving/counted_stream.h"
#include "host/serving/upload.h"
#include "protocol/core.h"
#include "protocol/lumo_services.h"
#include "support/host/served.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace std::chrono_literals;
using Core::AnchorBytes;
using Core::AnchorRequest;
using grpc::StatusCode;
using testing::ElementsAre;
using testing::StartsWith;

AnchorBytes Chunk(std::string bytes) {
    AnchorBytes chunk;
    chunk.set_bytes(std::move(bytes));
    return chunk;
}

/// The anchor id of a download chooses the kind of stream.
struct StreamingAdapter : Adapter<GRPC::Lumo::AnchorService> {
    StreamingAdapter() : Adapter("StreamingAdapter") {}

    StreamCall<AnchorBytes> DownloadAnchor(CallContext*, const AnchorRequest* request) override {
        if (request->anchorid() == "ended") return EndedStream<AnchorBytes>({StatusCode::ABORTED, ""});
        if (request->anchorid() == "samples") return StreamSamples<AnchorBytes>(Sample);
        // The feed is fetched through a callback, so a test can still replace Items while streams
        // wait for the start.
        if (request->anchorid() == "counted")
            return Count.Open<AnchorBytes>(
                Counted, [this] { return Items; }, Chunk);
        return StreamFeed<AnchorBytes>(StageThread::Invoke([this] { return Items; }), Chunk, AsDownload(*request));
    }

    UploadCall<AnchorBytes> UploadAnchor(CallContext* context, Core::Empty*) override {
        // Shared by both callbacks, which outlive this function. Each upload has its own string,
        // and the bytes of one that is not committed go with it.
        const auto bytes = std::make_shared<std::string>();
        const auto take = [=, this](const AnchorBytes& chunk) {
            *bytes += chunk.bytes();
            // Counts over all uploads, so tests compare it with a running total.
            ++ChunksTaken;
        };
        return ReceiveUpload<AnchorBytes>(context, take, [=, this] { Uploads.push_back(*bytes); });
    }

    FeedPtr<std::string> Items = MakeLosslessFeed<std::string>(2);
    std::function<AnchorBytes()> Sample;
    StreamCount Count;
    CountedStream Counted;
    std::atomic<int> ChunksTaken = 0;
    std::vector<std::string> Uploads;
};

// Context is declared first, so it outlives the reader that uses it. The whole is kept on the heap
// because a ClientContext can be neither copied nor moved.
struct Download {
    grpc::ClientContext Context;
    std::unique_ptr<grpc::ClientReader<AnchorBytes>> Reader;
};

class Streams : public testing::Test {
protected:
    Streams() {
        // Counts the start, then returns a task that stays pending until the test settles
        // starting, so the test decides how long the streams wait.
        adapter.Counted = {.Start = [this] { return ++starts, starting.GetTask(); },
                           .Stop = [this] { ++stops; },
                           .ClosedLine = "closed",
                           .ClientSideLine = "client side",
                           .FailurePrefix = "failed: ",
                           .IdleLine = "idle",
                           .OnEnter = [this](std::int64_t now) { count = now; },
                           .OnExit = [this](std::int64_t now) { count = now; }};
    }

    std::unique_ptr<Download> Open(const std::string& kind) {
        auto download = std::make_unique<Download>();
        AnchorRequest request;
        request.set_anchorid(kind);
        download->Reader = stub->DownloadAnchor(&download->Context, request);
        return download;
    }

    std::optional<std::string> Read(Download& download) {
        AnchorBytes chunk;
        // False means that the stream has ended, and only End asks for the reason.
        if (!served.Call([&] { return download.Reader->Read(&chunk); })) return std::nullopt;
        return chunk.bytes();
    }

    StatusCode End(Download& download) {
        // Expects nothing left to read, since gRPC wants the messages read before Finish gives the
        // status.
        EXPECT_EQ(Read(download), std::nullopt);
        return download.Reader->Finish().error_code();
    }

    int starts = 0;
    int stops = 0;
    std::atomic<std::int64_t> count = 0;
    TaskSource<> starting;
    // Declared after the counters and the task source, so the server is gone before the things its
    // callbacks use.
    Testing::Served served;
    StreamingAdapter& adapter = served.Add<StreamingAdapter>();
    // Start runs in this initializer, after the adapter was added above; keep the two in this
    // order.
    std::unique_ptr<GRPC::Lumo::AnchorService::Stub> stub = GRPC::Lumo::AnchorService::NewStub(served.Start());
};

TEST_F(Streams, ALosslessFeedArrivesWholeAndThenItsFailure) {
    const std::jthread producer([feed = adapter.Items](const std::stop_token& stop) {
        // WaitForRoom holds the producer back until the stream has taken items, and returns false
        // once a stop is requested.
        for (int i = 0; i < 50 && feed->WaitForRoom(stop); ++i) feed->Add(std::to_string(i));
        feed->CompleteAdding(std::make_exception_ptr(std::runtime_error("cut short")));
    });
    const auto download = Open("feed");
    // The failure is added right behind the last item and must not overtake it: all 50 arrive
    // first. A plain exception then ends the call as UNKNOWN.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Read(*download), std::to_string(i));
    EXPECT_EQ(End(*download), StatusCode::UNKNOWN);
    EXPECT_EQ(End(*Open("ended")), StatusCode::ABORTED);
}

TEST_F(Streams, AProducerEndsWithACallerThatHasStoppedReading) {
    Worker producer;
    // Items of one mebibyte soon fill the transport's buffers, so the server is stuck in writing
    // when the caller stops reading.
    const Task<> produced = producer.Post([feed = adapter.Items, stop = producer.StopToken()] {
        while (feed->WaitForRoom(stop)) feed->Add(std::string(1 << 20, 'x'));
    });
    const auto download = Open("feed");
    ASSERT_TRUE(Read(*download));
    download->Context.TryCancel();

    // The loop ends only when WaitForRoom returns false, and the test requests no stop, so it is
    // the cancelled call that has to release the producer.
    EXPECT_TRUE(served.Until([&] { return produced.IsCompleted() && !served.Log.Lines().empty(); }));
    EXPECT_THAT(
        served.Log.Lines(),
        ElementsAre(StartsWith(
            R"(StreamingAdapter.DownloadAnchor failed processing received {"AnchorId":"feed"}. Error: This happens when)")));
}

TEST_F(Streams, SamplesAreReadOnTheMainThreadUntilOneFails) {
    int next = 0;
    adapter.Sample = [&] {
        // The fourth sample fails. A sample taken on another thread fails too, which would show as
        // a missing item below. The code of an RpcException reaches the caller unchanged.
        if (next == 3 || !StageThread::IsMainThread()) throw RpcException(StatusCode::DATA_LOSS, "");
        return Chunk(std::to_string(next++));
    };
    const auto download = Open("samples");
    for (const char* expected : {"0", "1", "2"}) EXPECT_EQ(Read(*download), expected);
    EXPECT_EQ(End(*download), StatusCode::DATA_LOSS);
}

TEST_F(Streams, CountedStreamsWaitForOneStartShareItsItemsAndStopAfterTheLast) {
    const auto first = Open("counted");
    const auto second = Open("counted");
    ASSERT_TRUE(served.Until([&] { return count == 2 && starts == 1; }));
    // Both streams are still waiting for the start, so they pick up this feed and not the one they
    // were opened with.
    adapter.Items = MakeLiveFeed<std::string>(2);
    starting.SetResult();

    first->Context.TryCancel();
    // The cancelled stream must be gone before the frame is added. The other one keeps the source
    // running, so nothing is stopped yet.
    ASSERT_TRUE(served.Until([&] { return count == 1; }));
    adapter.Items->Add("frame");
    EXPECT_EQ(Read(*second), "frame");
    EXPECT_EQ(stops, 0);

    adapter.Items->CompleteAdding();
    EXPECT_EQ(End(*second), StatusCode::OK);
    ASSERT_TRUE(served.Until([&] { return stops == 1; }));
    EXPECT_EQ(starts, 1);
    // The cancelled stream writes the client side line, the completed one the closed line.
    EXPECT_THAT(served.Log.Lines(), ElementsAre("client side", "closed"));
}

TEST_F(Streams, AFailedStartAndAnIdleSourceEndWithTheirLinesAndAStop) {
    starting.SetFailure(std::make_exception_ptr(std::runtime_error("no camera")));
    // The start has already failed, but the caller sees OK; the reason appears only in the log,
    // behind the failure prefix.
    EXPECT_EQ(End(*Open("counted")), StatusCode::OK);

    // The failed source is replaced, so the next start succeeds.
    starting = {};
    starting.SetResult();
    adapter.Counted.IdleLimit = 20ms;
    EXPECT_EQ(End(*Open("counted")), StatusCode::OK);
    // A failed start is followed by a stop as well, which makes two.
    ASSERT_TRUE(served.Until([&] { return stops == 2; }));
    // The failed start writes one line, the idle stream two.
    EXPECT_THAT(served.Log.Lines(), ElementsAre("failed: no camera", "idle", "closed"));
}

TEST_F(Streams, AShutdownEndsStreamsThatWouldGoOnForEver) {
    std::atomic<int> samples = 0;
    adapter.Sample = [&] { return ++samples, Chunk(std::string(1 << 16, 'x')); };
    // None of these ends by itself: the samples go on without limit, the feed stays empty, and the
    // counted stream waits for a start that is not settled.
    const std::unique_ptr<Download> open[] = {Open("samples"), Open("feed"), Open("counted")};
    ASSERT_TRUE(served.Until([&] { return starts == 1 && samples > 0; }));

    served.Stop();
    // The start was still pending, and yet it gets its stop.
    EXPECT_EQ(stops, 1);
}

TEST_F(Streams, OnlyAnUploadThatItsCallerEndsIsCommitted) {
    Core::Empty reply;
    // The cancellation races with the server's reading, so one round would prove little.
    for (int round = 1; round <= 100; ++round) {
        grpc::ClientContext context;
        const auto writer = stub->UploadAnchor(&context, &reply);
        writer->Write(Chunk("cut"));
        // The chunk has been taken by now, so there is something that could be committed by
        // mistake.
        ASSERT_TRUE(served.Until([&] { return adapter.ChunksTaken == round; }));
        context.TryCancel();
        EXPECT_EQ(writer->Finish().error_code(), StatusCode::CANCELLED);
    }

    grpc::ClientContext context;
    const auto writer = stub->UploadAnchor(&context, &reply);
    for (const char* bytes : {"a", "b", "c"}) writer->Write(Chunk(bytes));
    // This ending by the caller is what makes the adapter commit.
    writer->WritesDone();
    EXPECT_TRUE(served.Call([&] { return writer->Finish(); }).ok());

    // A ClientContext serves one call only.
    grpc::ClientContext cutContext;
    const auto cutOff = stub->UploadAnchor(&cutContext, &reply);
    cutOff->Write(Chunk("cut"));
    // 100 cancelled chunks, the three of the good upload and this one make 104.
    ASSERT_TRUE(served.Until([&] { return adapter.ChunksTaken == 104; }));
    served.Stop();
    // The three chunks arrive as one upload, and neither the cancelled calls nor the one cut off
    // by the shutdown left anything.
    EXPECT_THAT(adapter.Uploads, ElementsAre("abc"));
}

}  // namespace
}  // namespace Kivra::Stage::SDK
