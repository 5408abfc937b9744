/*
 * Guards the protocol schema against accidental change by reading the descriptors compiled into
 * the program. One test compares names, namespaces and counts for five files and checks the field
 * numbering; the other counts the RPCs of the Lumo file by service and by streaming kind. No
 * server or message instance is needed.
 */
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "protocol/bralt.h"
#include "protocol/lumo.h"
#include "protocol/velmo.h"

namespace Kivra {
namespace {

using google::protobuf::FileDescriptor;

// A message leads to the file that declares it, so one known message is enough to reach all its
// services.
const FileDescriptor* LumoFile() { return GRPC::Lumo::NameRequest::descriptor()->file(); }

TEST(Schema, FilesHoldWhatPeersExpect) {
    const struct {
        const FileDescriptor* File;
        const char* Name;
        const char* Namespace;  // What peers generated into namespaces rather than packages expect.
        int Messages, Enums, Services;
    } cases[] = {
        {Core::Empty::descriptor()->file(), "Kivra.Core.proto", "Kivra.Core", 17, 1, 0},
        {GRPC::Velmo::SkeletonReply::descriptor()->file(), "velmo.proto", "Kivra.GRPC.Velmo", 24, 3, 5},
        {GameState_descriptor()->file(), "lumoEnums.proto", "Kivra.Stage.SDK", 0, 6, 0},
        {LumoFile(), "lumo.proto", "Kivra.GRPC.Lumo", 55, 4, 8},
        {GRPC::Bralt::ComponentList::descriptor()->file(), "registrationService.proto", "Kivra.GRPC.Bralt", 4, 2, 1},
    };  // 100 messages, 16 enumerations and 14 services in all.
    for (const auto& [file, name, space, messages, enums, services] : cases) {
        // Adds the file name to a failure, since the checks below run once for each row.
        SCOPED_TRACE(name);
        EXPECT_EQ(file->name(), name);
        EXPECT_EQ(file->package(), "Kivra");
        EXPECT_EQ(file->options().csharp_namespace(), space);
        EXPECT_EQ(file->message_type_count(), messages);
        EXPECT_EQ(file->enum_type_count(), enums);
        EXPECT_EQ(file->service_count(), services);
        for (int m = 0; m < file->message_type_count(); ++m) {
            const auto* message = file->message_type(m);
            for (int f = 0; f < message->field_count(); ++f) {
                // Fields must be numbered 1, 2, 3 in the order of declaration, without gaps. The
                // number identifies a field on the wire, so inserting or moving one would break
                // peers that use the old numbering.
                EXPECT_EQ(message->field(f)->number(), f + 1) << message->field(f)->full_name();
            }
        }
    }
}

TEST(Schema, DeviceServes106Rpcs) {
    using Counts = std::vector<std::pair<std::string, int>>;
    using Kinds = std::map<std::string, int>;
    // A vector keeps the order of declaration, so reordering the services fails the test too.
    Counts counts;
    Kinds kinds;
    for (int s = 0; s < LumoFile()->service_count(); ++s) {
        const auto* service = LumoFile()->service(s);
        counts.emplace_back(service->name(), service->method_count());
        for (int m = 0; m < service->method_count(); ++m) {
            const auto* rpc = service->method(m);
            // The client's side comes first: "one:many" is a single request answered by a stream.
            ++kinds[std::string(rpc->client_streaming() ? "many" : "one") +
                    (rpc->server_streaming() ? ":many" : ":one")];
        }
    }
    // The counts add up to 10 + 36 + 1 + 7 + 29 + 19 + 3 + 1 = 106.
    EXPECT_EQ(counts, (Counts{{"GameService", 10},
                              {"CameraService", 36},
                              {"RenderService", 1},
                              {"DrawService", 7},
                              {"StageService", 29},
                              {"AnchorService", 19},
                              {"DebugService", 3},
                              {"HandSkeletonService", 1}}));
    // 97 + 8 + 1 gives 106 again. A kind gets an entry only when it occurs, so the comparison also
    // proves that no RPC streams both ways.
    EXPECT_EQ(kinds, (Kinds{{"one:one", 97}, {"one:many", 8}, {"many:one", 1}}));
}

}  // namespace
}  // namespace Kivra
