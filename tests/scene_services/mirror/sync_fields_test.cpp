/*
 * Mirrors a component's fields from a host scene to devices and checks exactly which writes
 * arrive. One device is a real gRPC server that records them, and the other can't be reached, so
 * its failures must not keep the first from being served. The order matters: the devices have to
 * be known to the host before the mirror is added, and the first round of writes must be in before
 * a field is changed.
 */
#include "scene_services/mirror/sync_fields.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/reflection/members.h"
#include "engine/scene/scene.h"
#include "host/entry/service_container.h"
#include "host/entry/service_manager.h"
#include "host/vision/skeleton_listener.h"
#include "protocol/lumo_services.h"
#include "support/peers/network_test.h"
#include "support/peers/test_registry.h"

namespace Kivra::Stage::SDK::Utilities {
namespace {

namespace Lumo = GRPC::Lumo;
using namespace std::string_literals;
using testing::Pair;
using testing::UnorderedElementsAre;

enum class Gear { Park, Reverse, Neutral, Drive };

// Holds one field of each kind to tell apart: a number, an enum and a string are sent, while the
// LocalWrite field, the list and the node reference are not.
class Motor : public Engine::Component, public ISkeletonListener {
public:
    static void Describe(Engine::Members& members) {
        members.Field("Speed", &Motor::Speed);
        members.Field("Mode", &Motor::Mode);
        members.Field("Label", &Motor::Label);
        members.Field("LogFile", &Motor::LogFile, Engine::Access::LocalWrite);
        members.Field("Curve", &Motor::Curve);
        members.Field("Shaft", &Motor::Shaft);
    }

    void OnSkeleton(const SkeletonEventArgs&) override {}

    // NaN is unequal to itself, so a mirror that compared values with == would take this field as
    // changed on each step and send it again and again.
    float Speed = NAN;
    Gear Mode = Gear::Park;
    std::string Label = "first";
    std::string LogFile = "motor.log";
    std::vector<float> Curve{1, 2};
    Engine::Ref<Engine::Node> Shaft;
};

/// A device that has a Motor on /Rig/Motor, and keeps what is written to it.
struct Twin : Lumo::StageService::Service {
    grpc::Status FindSceneNode(grpc::ServerContext*, const Lumo::NameRequest* request,
                               Lumo::ObjectIdMessage* reply) override {
        // The ids 4 and 9 are arbitrary, and -1 stands for not found. A write is recorded only if
        // the path was first resolved to 4 and the component then to 9.
        reply->set_id(request->name() == "/Rig/Motor" ? 4 : -1);
        return {};
    }
    grpc::Status GetComponent(grpc::ServerContext*, const Lumo::ComponentRequest* request,
                              Lumo::ObjectIdMessage* reply) override {
        reply->set_id(request->scenenodeid() == 4 && request->componenttype() == "Motor" ? 9 : -1);
        return {};
    }
    grpc::Status SetComponentField(grpc::ServerContext*, const Lumo::ComponentFieldMessage* request,
                                   Core::Empty*) override {
        if (request->componentid() == 9) Writes.Add({request->fieldname(), request->value()});
        return {};
    }

    // Filled on the server's threads while the test's thread reads it.
    Testing::Inbox<std::pair<std::string, std::string>> Writes;
};

TEST(SyncFields, SendsEveryPlainFieldOnceAndThenOnlyChangesPastADeadDevice) {
    const Testing::LogCapture log;
    const auto twin = std::make_shared<Twin>();
    // Port 0 lets the system pick a free port, which is then registered below for the twin.
    const Testing::PeerServer server(0, {twin});
    Testing::TestRegistry registry;
    registry.Add(Testing::MakeComponent("dead", GRPC::Bralt::ComponentType::DeviceComponent, 1));
    registry.Add(Testing::MakeComponent("twin", GRPC::Bralt::ComponentType::DeviceComponent, server.Port()));

    Engine::Scene scene;
    const auto stepUntil = [&](const std::function<bool()>& done) {
        return Testing::Eventually([&] { return scene.Step(), done(); });
    };
    scene.CreateNode("Host").AddComponent<ServiceManager>().MakeAdapters = [] { return Adapters(); };
    // Together the two names form /Rig/Motor, the only path that the twin knows.
    Engine::Node& node = scene.CreateNode("Rig").CreateChild("Motor");
    Motor& motor = node.AddComponent<Motor>();
    ASSERT_TRUE(stepUntil([] { return ServiceManager::Server() && ServiceManager::Server()->Devices().size() == 2; }));

    node.AddComponent<SyncFields>().component = motor;
    // Waits for both outcomes, the three plain fields at the twin and an error for the dead
    // device, so the change below falls after the first round.
    ASSERT_TRUE(stepUntil([&] { return twin->Writes.Count() >= 3 && log.Count("Failed in SyncFields") > 0; }));

    motor.Mode = Gear::Drive;
    ASSERT_TRUE(stepUntil([&] { return twin->Writes.Count() >= 4; }));
    // The list must match in full, so a field sent twice would fail it. Numbers and enums travel
    // as four bytes, lowest first: Drive is 3, hence "\3\0\0\0". The s suffix keeps the zero
    // bytes, at which a plain C string would end.
    EXPECT_THAT(twin->Writes.All(), UnorderedElementsAre(Pair("Speed", "\0\0\xc0\x7f"s), Pair("Mode", "\0\0\0\0"s),
                                                         Pair("Label", "first"), Pair("Mode", "\3\0\0\0"s)));
}

TEST(SyncFields, WithoutAComponentItSaysSoOnceAndSwitchesItselfOff) {
    const Testing::LogCapture log;
    Engine::Scene scene;
    auto& mirror = scene.CreateNode("Node").AddComponent<SyncFields>();
    scene.Step(1);
    EXPECT_FALSE(mirror.IsEnabled());
    // Switched on again with the component still unset, it must stay silent: the log is expected
    // to hold the one line from the first step.
    mirror.SetEnabled(true);
    scene.Step(1);
    EXPECT_THAT(log.Lines(), testing::ElementsAre("Failed in SyncFields. Error: component not set!"));
}

}  // namespace
}  // namespace Kivra::Stage::SDK::Utilities
