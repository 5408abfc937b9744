/*
 * Checks how single calls travel from a gRPC stub through an adapter and back: on which thread the
 * work runs, how results and exceptions become replies and statuses, and what a shutdown does to a
 * waiting call. Work for the main thread is queued and runs while the test is inside served.Call
 * or served.Until, which is why blocking calls are made through them or from a worker. The last
 * test needs no server and covers reading and writing an object's fields by name, from raw bytes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/reflection/members.h"
#include "host/serving/adapter.h"
#include "host/serving/grpc_helper.h"
#include "protocol/core.h"
#include "protocol/lumo_services.h"
#include "support/host/served.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace std::chrono_literals;
using Core::Empty;
using Core::StringMessage;
using grpc::StatusCode;
using GRPC::Lumo::SetPlaceableReply;
using GRPC::Lumo::SetPlaceableRequest;
using testing::ElementsAre;
using testing::HasSubstr;

// Shows three ways to answer a call: Invoke runs the work on the main thread, Get computes the
// reply on a server thread, and Await holds the call open until a task brings the reply.
struct SampleAdapter : Adapter<GRPC::Lumo::GameService> {
    SampleAdapter() : Adapter("SampleAdapter") {}

    UnaryCall SetPlayerName(CallContext* context, const StringMessage* request, Empty*) override {
        // The lambda keeps the request as a pointer and reads it when the queued work runs, not
        // here.
        return Invoke(context, *request, [=, this] { OnName(request->value()); });
    }

    UnaryCall GetPlayerName(CallContext* context, const Empty* request, StringMessage* reply) override {
        return Get(context, *request, reply, [] { return StageThread::IsMainThread() ? "main" : "server"; });
    }

    UnaryCall SetPlaceable(CallContext*, const SetPlaceableRequest* request, SetPlaceableReply* reply) override {
        // Makes a new source for the call, and by filling the optional tells the test that the
        // call has arrived. A second call would replace the source of the first.
        return Await(*request, reply, [this] { return Placing.emplace().GetTask(); });
    }

    std::function<void(const std::string&)> OnName;
    std::optional<TaskSource<SetPlaceableReply>> Placing;
};

class UnaryCalls : public testing::Test {
protected:
    grpc::Status SetName(const std::string& name) {
        grpc::ClientContext context;
        StringMessage request;
        request.set_value(name);
        Empty reply;
        return served.Call([&] { return stub->SetPlayerName(&context, request, &reply); });
    }

    /// Returns once the adapter is waiting for the placing.
    Task<grpc::Status> BeginPlacing() {
        // The call blocks until the placing is done, so it runs on the worker. Its context and
        // reply are members because the call goes on after this function returns.
        auto status = caller.Post([this] { return stub->SetPlaceable(&placingContext, {}, &placed); });
        EXPECT_TRUE(served.Until([&] { return adapter.Placing.has_value(); }));
        return status;
    }

    Testing::Served served;
    SampleAdapter& adapter = served.Add<SampleAdapter>();
    // Start must come after the adapter was added, and the order of the members sees to that.
    std::unique_ptr<GRPC::Lumo::GameService::Stub> stub = GRPC::Lumo::GameService::NewStub(served.Start());
    grpc::ClientContext placingContext;
    SetPlaceableReply placed;
    // Declared last and so destroyed first, before the stub, context and reply that its work uses.
    Worker caller;
};

TEST_F(UnaryCalls, WorkRunsOnItsThreadAndTheRequestLineOnlyWhenAsked) {
    adapter.OnName = [](const std::string&) { EXPECT_TRUE(StageThread::IsMainThread()); };
    EXPECT_TRUE(SetName("quiet").ok());
    adapter.SetLogRequests(true);
    EXPECT_TRUE(SetName("loud").ok());
    // Only the second call appears, because logging was off during the first.
    EXPECT_THAT(served.Log.Lines(), ElementsAre(R"(SampleAdapter.SetPlayerName received {"Value":"loud"})"));

    grpc::ClientContext context;
    StringMessage reply;
    // Made without served.Call on purpose of the check: the test's thread is blocked here, so work
    // that needed the main thread could not answer.
    ASSERT_TRUE(stub->GetPlayerName(&context, {}, &reply).ok());
    EXPECT_EQ(reply.value(), "server");
}

TEST_F(UnaryCalls, AnExceptionBecomesAStatusAndIsNotLogged) {
    adapter.OnName = [](const std::string& name) { throw std::runtime_error(name); };
    EXPECT_EQ(SetName("broken").error_message(), "broken");
    // gRPC writes each percent sign of a status message as three characters, so this one grows to
    // 300,000. Whatever becomes of the text, the caller must still get the code.
    EXPECT_EQ(SetName(std::string(100'000, '%')).error_code(), StatusCode::UNKNOWN);

    adapter.OnName = [](const std::string&) { throw RpcException(StatusCode::CANCELLED, "refused"); };
    // An RpcException keeps its own code, where other exceptions give UNKNOWN.
    EXPECT_EQ(SetName("").error_code(), StatusCode::CANCELLED);
    EXPECT_THAT(served.Log.Lines(), ElementsAre());
}

TEST_F(UnaryCalls, AThousandWaitingCallsHoldNoThreadEach) {
    // An asynchronous call uses these three until its callback has run, so they must stay in place
    // until then.
    struct Pending {
        grpc::ClientContext Context;
        StringMessage Request;
        Empty Reply;
    };
    const auto threads = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {}); };
    adapter.OnName = [](const std::string&) {};
    // Lets the server and the client start their usual threads before the count is taken.
    ASSERT_TRUE(SetName("warm up").ok());
    const auto before = threads();

    // Made at full size at once and not resized later, since the calls hold pointers to the
    // elements.
    std::vector<Pending> calls(1000);
    std::atomic<int> answered = 0;
    for (Pending& call : calls) {
        // Counts only successes, so a failed call would keep the total below 1000.
        stub->async()->SetPlayerName(&call.Context, &call.Request, &call.Reply,
                                     [&](const grpc::Status& status) { answered += status.ok(); });
    }
    while (StageThread::QueueCount() < 1000) std::this_thread::yield();
    // All 1000 calls are queued now and none is answered, because the loop above only yields.
    // Waiting with served.Until there would have run the queue.
    EXPECT_LT(threads(), before + 50);
    // Runs the queued work. The callbacks refer to calls and answered, so the test must not end
    // before the last of them.
    EXPECT_TRUE(served.Until([&] { return answered == 1000; }));
}

TEST_F(UnaryCalls, AnAwaitedTaskBringsTheReply) {
    const Task<grpc::Status> status = BeginPlacing();
    SetPlaceableReply reply;
    reply.set_anchorid("table");
    // The call has been open since BeginPlacing, and setting the result completes it.
    adapter.Placing->SetResult(reply);
    EXPECT_TRUE(status.Get().ok());
    EXPECT_EQ(placed.anchorid(), "table");
}

TEST_F(UnaryCalls, AShutdownCancelsAWaitThatNeverEnds) {
    const Task<grpc::Status> status = BeginPlacing();
    // Placing is still unsettled, so only the shutdown can release the caller.
    served.Stop();
    EXPECT_FALSE(status.Get().ok());
    // The call's reply is gone by now, and must not be written to.
    adapter.Placing->SetResult(placed);
}

TEST_F(UnaryCalls, ATakenPortIsRefused) {
    Adapters second;
    second.push_back(std::make_unique<SampleAdapter>());
    // The fixture's server holds this port, and the second one must throw instead of starting
    // without it.
    EXPECT_THROW(AdapterServer(second, "127.0.0.1", served.Port()), std::runtime_error);
    // Ports end at 65,535. Cut down to 16 bits, 70,000 would turn into 4,464 and might be
    // accepted.
    EXPECT_THROW(AdapterServer(second, "127.0.0.1", 70'000), std::runtime_error);
}

enum class Hand { Left, Right };
enum class Mask { None = 0, X = 1, Y = 2, Z = 4 };
// Marks Mask as a set of flags, so any mix of X, Y and Z is valid, that is 0 to 7. Hand has no
// such mark and takes only its listed values.
constexpr bool IsFlagEnum(Mask) { return true; }

// An object with one field for each case: plain number, plain enum, flags, a value that may be
// missing, and two with limited access.
struct Settings : Engine::Reflectable {
    static void Describe(Engine::Members& members) {
        members.Field("Rate", &Settings::Rate);
        members.Field("Side", &Settings::Side);
        members.Field("Locked", &Settings::Locked);
        members.Field("Note", &Settings::Note);
        // Can be read by name, but an attempt to write it is refused.
        members.Field("Folder", &Settings::Folder, Engine::Access::LocalWrite);
        // Can be neither read nor written by name, and both attempts are answered as if there were
        // no such field.
        members.Field("Token", &Settings::Token, Engine::Access::Local);
    }
    const Engine::ClassInfo& Class() const override { return Engine::ClassOf<Settings>(); }

    int Rate = 30;
    Hand Side = Hand::Left;
    Mask Locked = Mask::None;
    std::optional<std::string> Note;
    std::string Folder = "takes";
    std::string Token = "secret";
};

TEST(GrpcHelper, ReachesWhatIsOfferedAndRefusesTheRestAlike) {
    Settings settings;
    GrpcHelper::SetFieldValue(&settings, "Rate", std::string("\x01\x01"));
    // Two bytes are enough for an int: the lowest comes first and the missing ones count as zero,
    // so 1 + 1 * 256 = 257.
    EXPECT_EQ(std::get<int>(GrpcHelper::GetFieldValue(&settings, "Rate")), 257);
    EXPECT_EQ(std::get<std::string>(GrpcHelper::GetFieldValue(&settings, "Folder")), "takes");
    // Copies the four bytes of the number as they lie in memory.
    const auto image = [](std::int32_t number) { return std::string(reinterpret_cast<const char*>(&number), 4); };
    GrpcHelper::SetFieldValue(&settings, "Side", image(1));
    GrpcHelper::SetFieldValue(&settings, "Locked", image(3));
    EXPECT_EQ(settings.Side, Hand::Right);
    // 3 is X and Y together. It has no name of its own in Mask but is made up of known flags.
    EXPECT_EQ(settings.Locked, static_cast<Mask>(3)) << "Flags combine.";

    // Each text is only a part of the message expected. Names must match in case, so "rate" is not
    // found, and the empty Note has no value to return. For the flags, 8 lies outside X, Y and Z,
    // and -1 has all bits set, including unknown ones. For Hand, 2 and -1 are simply not listed.
    const std::pair<std::function<void()>, std::string> refusals[] = {
        {[&] { GrpcHelper::GetFieldValue(&settings, "rate"); },
         R"(Status(StatusCode=NotFound, Detail="Could not find feild name: rate"))"},
        {[&] { GrpcHelper::GetFieldValue(&settings, "Note"); },
         R"(Status(StatusCode=OutOfRange, Detail="Field Note return a null reference"))"},
        {[] { GrpcHelper::GetFieldValue<Settings>(nullptr, "Rate"); },
         R"(Status(StatusCode=Unimplemented, Detail="Settings is null"))"},
        {[&] { GrpcHelper::GetFieldValue(&settings, "Token"); }, "Status(StatusCode=NotFound"},
        {[&] { GrpcHelper::SetFieldValue(&settings, "Token", {}); }, "Status(StatusCode=NotFound"},
        {[&] { GrpcHelper::SetFieldValue(&settings, "Folder", std::string("/etc")); }, "Folder cannot be set"},
        {[&] { GrpcHelper::SetFieldValue(&settings, "Side", image(2)); }, "Side 2 is not a value of Hand."},
        {[&] { GrpcHelper::SetFieldValue(&settings, "Side", image(-1)); }, "Side -1 is not a value of Hand."},
        {[&] { GrpcHelper::SetFieldValue(&settings, "Locked", image(8)); }, "Locked 8 is not a value of Mask."},
        {[&] { GrpcHelper::SetFieldValue(&settings, "Locked", image(-1)); }, "Locked -1 is not a value of Mask."},
    };
    for (const auto& [access, detail] : refusals) {
        // RunNow keeps the exception as a failure instead of letting it out. The status has the
        // same code for every refusal, and the differences, such as NotFound or OutOfRange, are
        // found only in the message.
        const grpc::Status status = ToStatus(RunNow(access).Failure());
        EXPECT_EQ(status.error_code(), StatusCode::FAILED_PRECONDITION);
        EXPECT_THAT(status.error_message(), HasSubstr("Exception thrown: " + detail));
    }
    // The refused writes must have left the earlier values as they were.
    EXPECT_EQ(settings.Folder, "takes");
    EXPECT_EQ(settings.Side, Hand::Right);
    EXPECT_EQ(settings.Locked, static_cast<Mask>(3));
}

}  // namespace
}  // namespace Kivra::Stage::SDK
